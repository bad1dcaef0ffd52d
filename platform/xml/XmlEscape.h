#pragma once
// Escaping of values put into XML text. Both escape "&", "<" and ">"; the attribute form also
// escapes both quotation marks and the white-space characters that attribute normalisation would
// otherwise turn into blanks; a carriage return is always a reference (&#xD;). The other control
// characters below 0x20 cannot stand in an XML 1.0 document at all and are written as blanks.
// Bytes outside ASCII pass unchanged, so UTF-8 text stays as it is.

#include <string>
#include <string_view>

namespace qv {

std::string XmlEscapeText(std::string_view text);
std::string XmlEscapeAttribute(std::string_view value);

}  // namespace qv
