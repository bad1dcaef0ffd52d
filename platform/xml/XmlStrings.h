#pragma once
// Conversions between the UTF-8 text of the system and the UTF-16 text of the XML library.
// Malformed UTF-8 becomes U+FFFD; unpaired surrogates become U+FFFD as well.

#include <string>
#include <string_view>

namespace qv {

std::u16string Utf8ToXml(std::string_view text);
std::string XmlToUtf8(const char16_t* text);  // null reads as empty
std::string XmlToUtf8(std::u16string_view text);

// Whether the text is XML whitespace only (empty included).
bool IsXmlBlank(std::u16string_view text);

}  // namespace qv
