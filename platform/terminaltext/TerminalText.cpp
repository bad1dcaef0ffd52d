#include "platform/terminaltext/TerminalText.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace qv {
namespace {

// The length of the UTF-8 sequence at the start of text, or 0 when it is none.
std::size_t Utf8Sequence(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  std::uint32_t point = 0;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    point = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    point = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    point = lead & 0x07;
  } else {
    return 0;  // a continuation byte, an overlong lead (C0, C1) or beyond
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return 0;
    point = (point << 6) | (next & 0x3F);
  }
  const bool overlong = (length == 3 && point < 0x800) || (length == 4 && point < 0x10000);
  const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
  return overlong || surrogate || point > 0x10FFFF ? 0 : length;
}

std::string Escaped(unsigned char byte) {
  char text[5];
  std::snprintf(text, sizeof text, "\\x%02X", byte);
  return text;
}

}  // namespace

std::string TerminalText(std::string_view text, const TerminalTextForm& form, bool* escaped) {
  std::string shown;
  std::size_t characters = 0;
  while (!text.empty()) {
    if (characters == form.characters) return shown + "...";
    const std::size_t length = Utf8Sequence(text);
    const auto byte = static_cast<unsigned char>(text[0]);
    const bool lineEnd = byte == '\n' || (byte == '\r' && text.size() > 1 && text[1] == '\n');
    const bool kept = (form.keepLineEnds && lineEnd) || (form.keepTabs && byte == '\t');
    const bool control = length == 1 && (byte < 0x20 || byte == 0x7F) && !kept;
    const bool c1 = length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0;
    if (length == 0 || control || c1) {
      shown += Escaped(byte);  // not UTF-8, or a control character (C0, DEL, C1 lead)
      if (escaped) *escaped = true;
      text.remove_prefix(1);
    } else {
      shown.append(text.substr(0, length));
      text.remove_prefix(length);
    }
    ++characters;
  }
  return shown;
}

std::string MessageEchoingWords(std::string message, const std::vector<std::string>& words, std::size_t characters) {
  std::vector<std::string> echoed;
  for (const auto& word : words) {
    echoed.push_back(word);
    // An option's value given after "=" is repeated alone.
    if (const auto equals = word.find('='); word.starts_with('-') && equals != std::string::npos) {
      echoed.push_back(word.substr(equals + 1));
    }
  }
  // The longest first, so that a word inside another is not echoed within it.
  std::sort(echoed.begin(), echoed.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
  for (const auto& word : echoed) {
    const std::string shown = TerminalText(word, {.characters = characters});
    if (word.empty() || shown == word) continue;
    for (auto at = message.find(word); at != std::string::npos; at = message.find(word, at + shown.size())) {
      message.replace(at, word.size(), shown);
    }
  }
  return TerminalText(message, {.keepLineEnds = true});
}

}  // namespace qv
