/*
 * Converts between UTF-8 text and two single-byte code pages by way of Unicode code points. Bytes
 * are widened through a table or a fixed offset and written with AppendUtf8; UTF-8 is read with
 * DecodeUtf8At, which itself moves the position past what it has read. The tables cover just the
 * byte ranges that follow no single offset, and the rest is computed.
 */
#include "platform/automation/CodePage.h"

#include <array>

#include "platform/automation/Utf8Text.h"

namespace qv {

namespace {

// 0x80 to 0x9F of Windows-1252.
constexpr std::array<char16_t, 32> kAnsiHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98
};

// 0x80 to 0xBF of Windows-1251 (0xC0 to 0xFF are U+0410 to U+044F).
constexpr std::array<char16_t, 64> kCyrillicHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

}  // namespace

char32_t AnsiByteToCodePoint(std::uint8_t byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kAnsiHigh[byte - 0x80];
  return byte;
}

// Codes that equal their character are answered at once; the others are searched in the table,
// where the index plus 0x80 is the code: U+20AC is found at 0 and gives 0x80. U+0080 is in neither
// place and gives -1.
int AnsiCodeOf(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (std::size_t i = 0; i < kAnsiHigh.size(); ++i) {
    if (kAnsiHigh[i] == cp) return static_cast<int>(0x80 + i);
  }
  return -1;
}

std::string AnsiToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) AppendUtf8(out, AnsiByteToCodePoint(static_cast<std::uint8_t>(c)));
  return out;
}

std::string Utf8ToAnsi(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    const std::size_t before = pos;
    const char32_t cp = DecodeUtf8At(utf8, pos);
    // An ill-formed byte decodes to U+FFFD, which 1252 has not either.
    const int code = (cp == kReplacementCharacter && pos == before + 1) ? -1 : AnsiCodeOf(cp);
    // The test for -1 must come before the cast, since -1 as a char would pass for byte 0xFF.
    out += code < 0 ? '?' : static_cast<char>(code);
  }
  return out;
}

std::string LowBytesToAnsi(std::string_view utf8) {
  std::string out;
  const auto appendLow = [&out](std::uint32_t unit) {
    const auto low = static_cast<std::uint8_t>(unit & 0xFF);
    if (low != 0) AppendUtf8(out, AnsiByteToCodePoint(low));
  };
  for (std::size_t pos = 0; pos < utf8.size();) {
    const std::size_t before = pos;
    const char32_t cp = DecodeUtf8At(utf8, pos);
    if (cp == kReplacementCharacter && pos == before + 1) {
      appendLow(static_cast<std::uint8_t>(utf8[before]));  // an ill-formed byte stands for itself
    } else if (cp >= 0x10000) {
      // Splits the character into its surrogate pair: U+1F600 gives 0xD83D and 0xDE00, whose low
      // bytes are 0x3D and 0x00, so just "=" is left.
      const char32_t v = cp - 0x10000;
      appendLow(0xD800 + (v >> 10));
      appendLow(0xDC00 + (v & 0x3FF));
    } else {
      appendLow(cp);
    }
  }
  return out;
}

char32_t Cp1251ByteToCodePoint(std::uint8_t byte) {
  if (byte < 0x80) return byte;
  if (byte < 0xC0) return kCyrillicHigh[byte - 0x80];
  // The last 64 bytes run parallel to Unicode, so 0xC0 gives U+0410 and 0xFF gives U+044F.
  return 0x0410 + (byte - 0xC0);
}

std::string Cp1251ToUtf8(std::string_view bytes) {
  std::string out;
  // Cyrillic letters take two bytes in UTF-8; this is a size hint, and the few three-byte
  // characters just make the string grow.
  out.reserve(bytes.size() * 2);
  for (char c : bytes) AppendUtf8(out, Cp1251ByteToCodePoint(static_cast<std::uint8_t>(c)));
  return out;
}

}  // namespace qv
