#pragma once
// TemplateFill: puts values in place of a template's "$(NAME)" placeholders in one pass over the
// template, so that a value is never searched again for placeholders.

#include <string>
#include <utility>
#include <vector>

namespace qv::TemplateFill {

// Each placeholder ("$(NAME)", written whole) is replaced at every occurrence by its text, which
// the caller has made XML-safe; placeholders not listed stay as they are.
std::string Fill(const std::string& Template, const std::vector<std::pair<std::string, std::string>>& Values);

// A text as the value of an XML attribute (escaped as xmlTools::EncodeXmlValue escapes text).
std::string Encoded(const std::string& Text);

// Like Encoded, but line ends are kept as character references ("&#13;", "&#10;").
std::string EncodedKeepingLineEnds(const std::string& Text);

}  // namespace qv::TemplateFill
