#pragma once
// Texts as the console shows them: a stored or device text escaped line by line, and columns
// padded by the characters shown, not by bytes.

#include <cstddef>
#include <string>
#include <string_view>

namespace qv {

// The number of characters the text shows: its UTF-8 sequences, each other byte as one.
std::size_t ShownWidth(std::string_view text);

// The text followed (PaddedRight) or led (PaddedLeft) by blanks up to width characters shown; a
// wider text is given whole.
std::string PaddedRight(std::string_view text, std::size_t width);
std::string PaddedLeft(std::string_view text, std::size_t width);

// A text of several lines (a method's message) escaped as EscapedText does, its tabs and line ends
// ("\n", "\r\n") kept.
std::string EscapedLines(std::string_view text);

}  // namespace qv
