#pragma once
// The characters a text editor accepts: single characters and ranges written "a-z"; a dash at the
// start or end of the text, or right after a range, stands for itself. Empty accepts every character.

#include <string_view>
#include <utility>
#include <vector>

namespace qv {

class CharacterSet {
public:
  static CharacterSet Parse(std::string_view allowedChars);

  bool AcceptsAll() const noexcept { return ranges_.empty(); }
  bool Accepts(char32_t c) const;
  // Whether every character of a UTF-8 text is accepted.
  bool AcceptsText(std::string_view text) const;

private:
  std::vector<std::pair<char32_t, char32_t>> ranges_;
};

}  // namespace qv
