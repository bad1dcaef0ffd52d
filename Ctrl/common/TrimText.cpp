/*
 * Cuts blanks and tabs off both ends; inner ones and line breaks stay.
 */
#include "Ctrl/common/TrimText.h"

namespace qv::text {

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace qv::text
