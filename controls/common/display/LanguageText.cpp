/*
 * Picks one language's segment out of a tagged text and, for Russian, repairs its characters.
 * SelectLanguageSegment finds the segment by its tag and passes it through FromCp1251 only when
 * Russian was requested. That function maps each affected character to its Cyrillic or punctuation
 * code and has AppendUtf8 write it back as UTF-8.
 */
#include "controls/common/display/LanguageText.h"

#include <cstdint>

namespace qv::display {

namespace {

// Code page 1251, bytes 0x80 to 0xBF (0x98 is undefined and stays).
const char16_t kCp1251High[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

void AppendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Characters U+0080 to U+00FF of the UTF-8 text read as code page 1251 bytes.
std::string FromCp1251(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // In UTF-8 the lead bytes 0xC2 and 0xC3 cover exactly U+0080 to U+00FF; ASCII and longer
    // sequences are copied byte by byte.
    if ((c == 0xC2 || c == 0xC3) && i + 1 < text.size()) {
      const std::uint32_t byte = ((c & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F);
      ++i;
      // The bytes C3 80 give 0xC0 and so U+0410. Values below 0xC0 come from lead byte 0xC2 and
      // lie in 0x80 to 0xBF, which keeps the table index within 0 to 63.
      AppendUtf8(out, byte >= 0xC0 ? 0x0410 + (byte - 0xC0) : kCp1251High[byte - 0x80]);
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace

std::string SelectLanguageSegment(const std::string& text, const std::string& language) {
  const std::string tag = "|" + (language.empty() ? std::string("en") : language) + "|";
  std::string result;
  // For "Hello|de|Hallo|fr|Salut" and "de" the tag is at 5, the segment runs from 9 to 14 and
  // gives "Hallo"; "es" finds neither its tag nor "|en|" and gives "Hello".
  std::size_t start = text.find(tag);
  if (start != std::string::npos) {
    start += tag.size();
  } else if ((start = text.find("|en|")) != std::string::npos) {
    start += 4;
  }
  if (start == std::string::npos) {
    result = text.substr(0, text.find('|'));
  } else {
    const std::size_t end = text.find('|', start);
    result = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
  }
  return tag == "|ru|" ? FromCp1251(result) : result;
}

}  // namespace qv::display
