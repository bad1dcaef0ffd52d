/*
 * Removes the blanks at a text's end.
 */
#include "frame/host/common/UnpaddedText.h"

namespace qv {

std::string UnpaddedText(std::string text) {
  // For blanks alone, npos + 1 is 0 and everything goes.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace qv
