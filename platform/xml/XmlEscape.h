#pragma once
// Escaping of values put into XML text. Both escape "&", "<" and ">"; the attribute form also
// escapes both quotation marks and the white-space characters that attribute normalisation would
// otherwise turn into blanks. Other control characters become character references (&#x1;).
// Bytes outside ASCII pass unchanged, so UTF-8 text stays as it is.

#include <string>
#include <string_view>

namespace qv {

std::string XmlEscapeText(std::string_view text);
std::string XmlEscapeAttribute(std::string_view value);

}  // namespace qv
