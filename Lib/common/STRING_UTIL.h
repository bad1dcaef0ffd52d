#pragma once
// String helpers.

#include <cstdint>
#include <optional>
#include <string>

namespace qv {

class Variant;

// The 32-bit value of hexadecimal digits; Type mismatch (13) when the text is none.
std::int32_t HexToLong(const std::string& text);

// The text before the first separator ("," when none is given); text keeps what follows it
// (nothing when the separator does not occur). separatorFound receives the separator, or "" when
// it did not occur. trimToken removes blanks around the token.
std::string GetToken(std::string& text, const std::optional<std::string>& separator = std::nullopt,
                     std::string* separatorFound = nullptr, bool trimToken = false);

// Every occurrence of find replaced, in one pass from left to right; text unchanged for an empty find.
std::string ReplaceAll(const std::string& text, const std::string& find, const std::string& replacement);

// The upper-case hexadecimal digits of a number (two's complement in the width of its kind for
// negative values), filled on the left from pad up to pad's length.
std::string HexPadded(const Variant& value, const std::string& pad);

}  // namespace qv
