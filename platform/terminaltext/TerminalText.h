#pragma once
// Text from the user (or a file's name) as a terminal may show it: control characters (C0, DEL,
// the C1 controls U+0080 to U+009F) and bytes that are not UTF-8 (overlong sequences, surrogates
// and stray continuation bytes among them) as \xNN, so that nothing echoed can steer the terminal.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// How many characters of a word a message repeats.
inline constexpr std::size_t kEchoedCharacters = 60;

struct TerminalTextForm {
  std::size_t characters = std::string_view::npos;  // cut with "..." after this many characters
  bool keepLineEnds = false;                        // "\n" and "\r\n" stay as they are (a message of lines)
  bool keepTabs = false;                            // "\t" stays as it is
};

// The text escaped (and cut) as the form says; *escaped tells whether anything was escaped.
std::string TerminalText(std::string_view text, const TerminalTextForm& form = {}, bool* escaped = nullptr);

// The message with each of the words given (a command line's arguments, an option's value after
// "=" among them) that it repeats cut after characters and escaped, and the whole escaped with its
// line ends kept.
std::string MessageEchoingWords(std::string message, const std::vector<std::string>& words, std::size_t characters);

}  // namespace qv
