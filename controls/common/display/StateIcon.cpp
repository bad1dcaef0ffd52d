/*
 * Names state pictures and copies a "state(n)" text, built from the index on each call, into a
 * caller's buffer.
 */
#include "controls/common/display/StateIcon.h"

#include <algorithm>
#include <cstring>

namespace qv::display {

const char* CStateIcon::PictureName(std::int32_t index) {
  static const char* const names[kPictures] = {
      "question mark", "lightning",   "star",        "information ring", "information", "arrows",
      "arrows red",    "arrows blue", "exclamation", "warning",          "empty",       "led grey",
      "led green",     "led yellow",  "led red",     "window error",     "three dots",  "asterisk"};
  // The initial index -1 lands here too and gives an empty name.
  return index >= 0 && index < kPictures ? names[index] : "";
}

std::int32_t CStateIcon::CopyStateText(char* buffer, std::int32_t size) const {
  if (!buffer || size <= 0) return 0;
  const std::string text = StateText();
  // One byte is kept for the terminator: size 5 cuts "state(12)" to "stat" and returns 4.
  const auto count = static_cast<std::int32_t>(std::min<std::size_t>(text.size(), static_cast<std::size_t>(size - 1)));
  std::memcpy(buffer, text.data(), static_cast<std::size_t>(count));
  buffer[count] = '\0';
  return count;
}

}  // namespace qv::display
