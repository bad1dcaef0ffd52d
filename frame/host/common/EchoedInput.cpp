#include "frame/host/common/EchoedInput.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace qv {

namespace {

constexpr std::size_t kEchoedCharacters = 60;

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
    return 0;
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

// The text with control characters and bytes that are not UTF-8 as \xNN, cut after limit
// characters (line ends kept where keepLines); *escaped tells whether any was.
std::string Escape(std::string_view text, std::size_t limit, bool* escaped, bool keepLines = false) {
  std::string echo;
  std::size_t characters = 0;
  while (!text.empty()) {
    if (characters == limit) return echo + "...";
    const std::size_t length = Utf8Sequence(text);
    const auto byte = static_cast<unsigned char>(text[0]);
    if (length == 0 || (length == 1 && (byte < 0x20 || byte == 0x7F) && !(keepLines && byte == '\n')) ||
        (length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0)) {
      echo += Escaped(byte);  // not UTF-8, or a control character (C0, DEL, C1 lead)
      if (escaped) *escaped = true;
      text.remove_prefix(1);
    } else {
      echo.append(text.substr(0, length));
      text.remove_prefix(length);
    }
    ++characters;
  }
  return echo;
}

}  // namespace

std::string EchoedInput(std::string_view text) { return Escape(text, kEchoedCharacters, nullptr); }

std::string EscapedText(std::string_view text) { return Escape(text, std::string_view::npos, nullptr); }

std::string EscapedMessage(std::string_view text) { return Escape(text, std::string_view::npos, nullptr, true); }

std::string MessageEchoing(std::string message, const std::vector<std::string>& words) {
  // The longest first, so that a word inside another is not echoed within it.
  std::vector<std::string> echoed;
  for (const auto& word : words) {
    echoed.push_back(word);
    // An option's value given after "=" is repeated alone.
    if (const auto equals = word.find('='); word.starts_with('-') && equals != std::string::npos) {
      echoed.push_back(word.substr(equals + 1));
    }
  }
  std::sort(echoed.begin(), echoed.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
  for (const auto& word : echoed) {
    const std::string shown = EchoedInput(word);
    if (word.empty() || shown == word) continue;
    for (auto at = message.find(word); at != std::string::npos; at = message.find(word, at + shown.size())) {
      message.replace(at, word.size(), shown);
    }
  }
  return EscapedMessage(message);
}

std::string QuotedInput(std::string_view text) {
  // Appended: GCC 12 warns falsely of an overlap in "\"" + text.
  std::string quoted("\"");
  quoted.append(EchoedInput(text)).push_back('"');
  return quoted;
}

bool HoldsEscapedCharacters(std::string_view text) {
  bool escaped = false;
  Escape(text, std::string_view::npos, &escaped);
  return escaped;
}

}  // namespace qv
