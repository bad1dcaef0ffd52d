#include "platform/xml/XmlStrings.h"

#include "platform/automation/Utf8Text.h"

namespace qv {

std::u16string Utf8ToXml(std::string_view text) { return Utf8ToUtf16(text); }

std::string XmlToUtf8(std::u16string_view text) {
  // Most of the text of the documents is ASCII: copied as it stands, without decoding.
  std::string out(text.size(), '\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] >= 0x80) return Utf16ToUtf8(text);
    out[i] = static_cast<char>(text[i]);
  }
  return out;
}

std::string XmlToUtf8(const char16_t* text) {
  return text ? XmlToUtf8(std::u16string_view(text)) : std::string();
}

bool IsXmlBlank(std::u16string_view text) {
  for (const char16_t c : text)
    if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n') return false;
  return true;
}

}  // namespace qv
