#pragma once
// A device text as the user sees it: the device pads a packed-ASCII text with blanks to its size,
// and those blanks are never shown.

#include <string>

namespace qv {

// The text without the blanks at its end.
std::string UnpaddedText(std::string text);

}  // namespace qv
