#pragma once
// The runtime's Like operator with binary (case-sensitive) comparison. Characters are code
// points of UTF-8 text.
// Pattern: "?" any one character, "*" any run of characters (none included), "#" one digit 0-9,
// "[list]" one character of the list, "[!list]" one character not in it; a list holds characters
// and ranges "a-z"; "-" first or last in a list, and "*", "?", "#", "[" inside one, are plain
// characters; "[]" matches nothing (no character). An unclosed "[" or a descending range raises
// error 93 "Invalid pattern string".

#include <string_view>

namespace qv {

bool Like(std::string_view text, std::string_view pattern);

}  // namespace qv
