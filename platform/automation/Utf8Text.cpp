/*
 * Converts between UTF-8, UTF-16 and code points and cuts UTF-8 text by character. Every walk over
 * UTF-8 uses DecodeUtf8At, so counting, cutting and converting agree on what one character is,
 * also in malformed text. Conversions turn malformed input into the replacement character, while
 * the cutting functions copy the original bytes.
 */
#include "platform/automation/Utf8Text.h"

#include "platform/com/errors/ComError.h"

namespace qv {

namespace {

// Byte offset of the character with the given 0-based index (text.size() when behind the end).
std::size_t OffsetOfCharacter(std::string_view text, std::size_t index) {
  std::size_t pos = 0;
  // Stopping at the end keeps pos valid for DecodeUtf8At and bounds the work for a huge index.
  for (std::size_t i = 0; i < index && pos < text.size(); ++i) DecodeUtf8At(text, pos);
  return pos;
}

}  // namespace

// Needs pos < text.size(). It always moves pos forward, by one byte on malformed input, so loops
// over it end and the bytes after a bad lead are decoded anew.
char32_t DecodeUtf8At(std::string_view text, std::size_t& pos) {
  const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byteAt(pos);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  int length = 0;
  char32_t cp = 0;
  char32_t minimum = 0;
  // 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 exceed U+10FFFF; both fall
  // to the last branch, as do stray continuation bytes.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    cp = lead & 0x1F;
    minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    cp = lead & 0x0F;
    minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    cp = lead & 0x07;
    minimum = 0x10000;
  } else {
    ++pos;
    return kReplacementCharacter;
  }
  if (pos + static_cast<std::size_t>(length) > text.size()) {
    ++pos;
    return kReplacementCharacter;
  }
  for (int i = 1; i < length; ++i) {
    const unsigned char c = byteAt(pos + static_cast<std::size_t>(i));
    if ((c & 0xC0) != 0x80) {
      ++pos;
      return kReplacementCharacter;
    }
    // E2 82 AC grows from 0x2 to 0x82 to 0x20AC.
    cp = (cp << 6) | (c & 0x3F);
  }
  // The minimum rejects overlong forms: E0 80 80 decodes to 0, below 0x800.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return kReplacementCharacter;
  }
  pos += static_cast<std::size_t>(length);
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementCharacter;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string EncodeUtf8(char32_t codePoint) {
  std::string out;
  AppendUtf8(out, codePoint);
  return out;
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  for (std::size_t pos = 0; pos < text.size();) out += DecodeUtf8At(text, pos);
  return out;
}

std::string EncodeUtf8(std::u32string_view codePoints) {
  std::string out;
  for (char32_t cp : codePoints) AppendUtf8(out, cp);
  return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  // Enough for any input: no sequence gives more UTF-16 units than it has bytes.
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t cp = DecodeUtf8At(text, pos);
    if (cp >= 0x10000) {
      const char32_t v = cp - 0x10000;
      // U+1F600 leaves v = 0xF600, giving the pair D83D DE00.
      out += static_cast<char16_t>(0xD800 + (v >> 10));
      out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  // Only a starting size; a single unit can need three bytes.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    AppendUtf8(out, cp);  // an unpaired surrogate becomes U+FFFD there
  }
  return out;
}

std::size_t CodePointCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); ++count) DecodeUtf8At(text, pos);
  return count;
}

std::string Utf8Left(std::string_view text, std::size_t count) {
  return std::string(text.substr(0, OffsetOfCharacter(text, count)));
}

std::string Utf8Right(std::string_view text, std::size_t count) {
  // Characters are counted from the front, hence two walks: for 2 of 5 characters the cut falls
  // after the third.
  const std::size_t total = CodePointCount(text);
  if (count >= total) return std::string(text);
  return std::string(text.substr(OffsetOfCharacter(text, total - count)));
}

std::string Utf8Mid(std::string_view text, std::size_t start, std::optional<std::size_t> count) {
  if (start == 0) RaiseVbError(VbErrorCode::InvalidProcedureCall, "Mid");
  // A start behind the end gives begin == text.size(), for which substr returns an empty view
  // instead of throwing.
  const std::size_t begin = OffsetOfCharacter(text, start - 1);
  const std::string_view rest = text.substr(begin);
  if (!count) return std::string(rest);
  return std::string(rest.substr(0, OffsetOfCharacter(rest, *count)));
}

}  // namespace qv
