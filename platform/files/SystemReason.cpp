/*
 * Lowers just the first letter of strerror's text; capitals further in stay as they are.
 */
#include "platform/files/SystemReason.h"

#include <cctype>
#include <cstring>

namespace qv {

std::string SystemReason(int error) {
  std::string reason = std::strerror(error);
  if (!reason.empty()) reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
  return reason;
}

}  // namespace qv
