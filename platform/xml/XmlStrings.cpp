#include "platform/xml/XmlStrings.h"

#include "platform/automation/Utf8Text.h"

namespace qv {

std::u16string Utf8ToXml(std::string_view text) { return Utf8ToUtf16(text); }

std::string XmlToUtf8(std::u16string_view text) { return Utf16ToUtf8(text); }

std::string XmlToUtf8(const char16_t* text) {
  return text ? XmlToUtf8(std::u16string_view(text)) : std::string();
}

}  // namespace qv
