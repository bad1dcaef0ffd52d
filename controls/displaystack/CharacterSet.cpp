/*
 * Turns the text of allowed characters into a list of inclusive code point ranges and tests
 * characters against it; a single character is a range of length one.
 */
#include "controls/displaystack/CharacterSet.h"

#include <string>

#include "platform/automation/Utf8Text.h"

namespace qv {

CharacterSet CharacterSet::Parse(std::string_view allowedChars) {
  CharacterSet set;
  const std::u32string chars = DecodeUtf8(allowedChars);
  for (std::size_t i = 0; i < chars.size(); ++i) {
    // "a-z" becomes one range, but in "a-" nothing follows the dash, so both characters are stored
    // singly.
    if (i + 2 < chars.size() && chars[i + 1] == U'-') {
      const char32_t from = chars[i];
      const char32_t to = chars[i + 2];
      // A reversed range such as "z-a" is stored as a to z.
      set.ranges_.emplace_back(std::min(from, to), std::max(from, to));
      i += 2;
    } else {
      set.ranges_.emplace_back(chars[i], chars[i]);
    }
  }
  return set;
}

bool CharacterSet::Accepts(char32_t c) const {
  if (ranges_.empty()) return true;
  for (const auto& [from, to] : ranges_) {
    if (c >= from && c <= to) return true;
  }
  return false;
}

bool CharacterSet::AcceptsText(std::string_view text) const {
  if (ranges_.empty()) return true;
  for (char32_t c : DecodeUtf8(text)) {
    if (!Accepts(c)) return false;
  }
  return true;
}

}  // namespace qv
