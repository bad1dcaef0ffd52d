#include "frame/host/common/EchoedInput.h"

#include "platform/terminaltext/TerminalText.h"

namespace qv {

std::string EchoedInput(std::string_view text) { return TerminalText(text, {.characters = kEchoedCharacters}); }

std::string EscapedText(std::string_view text) { return TerminalText(text); }

std::string EscapedMessage(std::string_view text) { return TerminalText(text, {.keepLineEnds = true}); }

std::string QuotedInput(std::string_view text) {
  // Appended: GCC 12 warns falsely of an overlap in "\"" + text.
  std::string quoted("\"");
  quoted.append(EchoedInput(text)).push_back('"');
  return quoted;
}

bool HoldsEscapedCharacters(std::string_view text) {
  bool escaped = false;
  TerminalText(text, {}, &escaped);
  return escaped;
}

}  // namespace qv
