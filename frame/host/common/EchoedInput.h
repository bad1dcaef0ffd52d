#pragma once
// User input as a message shows it: control characters and bytes that are not UTF-8 as \xNN
// (TerminalText).

#include <string>
#include <string_view>

namespace qv {

// The input as a message may show it: control characters and bytes that are not UTF-8 as \xNN,
// cut with "..." after 60 characters.
std::string EchoedInput(std::string_view text);
// The text with control characters and bytes that are not UTF-8 as \xNN, whole.
std::string EscapedText(std::string_view text);

// A message as it may be printed: what EscapedText escapes, but its line ends kept.
std::string EscapedMessage(std::string_view text);

// The echoed input in double quotes, as a refusal shows it.
std::string QuotedInput(std::string_view text);

// Whether the text holds a control character or a byte that is not UTF-8 (what the echo escapes).
bool HoldsEscapedCharacters(std::string_view text);

}  // namespace qv
