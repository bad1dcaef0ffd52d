#pragma once
// Hexadecimal text of HART bytes, as the FDT documents carry them ("0A1F") and as traces show
// them ("0A 1F"), and back.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// Two upper-case digits per byte; with a separator other than '\0', it stands between the bytes.
std::string HartHexText(std::span<const std::uint8_t> bytes, char separator = '\0');

// Appends the two upper-case digits of a byte.
void AppendHexByte(std::string& text, std::uint8_t byte);

// The value of a hexadecimal digit (either case), -1 for any other character.
int HexDigitValue(char c);

// Blank, tab, carriage return or line feed.
bool IsHexBlank(char c);

// The bytes of a hexadecimal text; blanks anywhere are ignored. Nothing for any other character
// or an odd number of digits.
std::optional<std::vector<std::uint8_t>> ParseHartHexText(std::string_view text);

}  // namespace qv
