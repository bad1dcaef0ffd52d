/*
 * Converts between bytes and hexadecimal text, reading either case but writing upper case only.
 */
#include "platform/hart/HartHexText.h"

namespace qv {

void AppendHexByte(std::string& text, std::uint8_t byte) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  text.push_back(kDigits[byte >> 4]);
  text.push_back(kDigits[byte & 0x0F]);
}

std::string HartHexText(std::span<const std::uint8_t> bytes, char separator) {
  std::string text;
  // With a separator this is one character more than needed, since none follows the last byte.
  text.reserve(bytes.size() * (separator ? 3 : 2));
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (separator && i > 0) text.push_back(separator);
    AppendHexByte(text, bytes[i]);
  }
  return text;
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool IsHexBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::optional<std::vector<std::uint8_t>> ParseHartHexText(std::string_view text) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() / 2);
  // Holds the first digit of a pair until its second comes, -1 while none is waiting. Blanks do
  // not touch it, so "0 A" still gives the single byte 0x0A.
  int high = -1;
  for (char c : text) {
    if (IsHexBlank(c)) continue;
    const int digit = HexDigitValue(c);
    if (digit < 0) return std::nullopt;
    if (high < 0) {
      high = digit;
    } else {
      bytes.push_back(static_cast<std::uint8_t>(high << 4 | digit));
      high = -1;
    }
  }
  // A digit still waiting means an odd number of digits.
  if (high >= 0) return std::nullopt;
  return bytes;
}

}  // namespace qv
