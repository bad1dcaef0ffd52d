#pragma once
// The system's ANSI code page, Windows-1252, against UTF-8 text; and the Cyrillic code page 1251
// for texts stored in it.

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

// The character of an ANSI byte. The five bytes that 1252 leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) stand for the control characters of the same number, as on Windows.
char32_t AnsiByteToCodePoint(std::uint8_t byte);

// The ANSI code (0 to 255) of a character, or -1 when the code page has no such character.
int AnsiCodeOf(char32_t codePoint);

// ANSI bytes -> UTF-8 text; every byte is one character.
std::string AnsiToUtf8(std::string_view bytes);

// UTF-8 text -> ANSI bytes; a character outside the code page, and an ill-formed UTF-8 byte,
// become "?".
std::string Utf8ToAnsi(std::string_view utf8);

// Reduces a text to single-byte characters: for each UTF-16 code unit of the text its low byte;
// zero bytes are dropped, every other byte becomes the ANSI character of that byte. The result is
// UTF-8 text of characters that all have an ANSI code.
std::string LowBytesToAnsi(std::string_view utf8);

// The character of a byte in the Cyrillic code page 1251; 0x98, undefined there, gives U+0098.
char32_t Cp1251ByteToCodePoint(std::uint8_t byte);

// Bytes in code page 1251 -> UTF-8 text.
std::string Cp1251ToUtf8(std::string_view bytes);

}  // namespace qv
