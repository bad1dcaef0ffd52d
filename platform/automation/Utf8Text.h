#pragma once
// UTF-8 text counted in code points, as the system counts characters. A byte that does not start a
// well-formed sequence counts as one character of its own and is kept as it is.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code point that starts at pos and moves pos behind it. An ill-formed byte gives
// kReplacementCharacter and moves pos by one byte.
char32_t DecodeUtf8At(std::string_view text, std::size_t& pos);

// Appends the UTF-8 form of a code point (surrogates and values beyond U+10FFFF as U+FFFD).
void AppendUtf8(std::string& out, char32_t codePoint);
std::string EncodeUtf8(char32_t codePoint);

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view codePoints);

// UTF-16 forms. Each ill-formed UTF-8 byte becomes U+FFFD (as in DecodeUtf8At); an unpaired
// surrogate becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

std::size_t CodePointCount(std::string_view text);

// The first / last count characters (the whole text when it is shorter).
std::string Utf8Left(std::string_view text, std::size_t count);
std::string Utf8Right(std::string_view text, std::size_t count);

// From the start-th character (counting from 1) up to count characters, or to the end without a
// count; a start behind the end gives "". Start 0 raises run-time error 5.
std::string Utf8Mid(std::string_view text, std::size_t start,
                    std::optional<std::size_t> count = std::nullopt);

}  // namespace qv
