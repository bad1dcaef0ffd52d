/*
 * Builds documents from templates by copying text and swapping placeholders from left to right,
 * and prepares values for use in XML.
 */
#include "Lib/businessobject/TemplateFill.h"

#include "Lib/documents/xmlTools.h"
#include "platform/automation/Variant.h"

namespace qv::TemplateFill {

std::string Fill(const std::string& Template, const std::vector<std::pair<std::string, std::string>>& Values) {
  std::string out;
  out.reserve(Template.size());
  std::size_t at = 0;
  while (at < Template.size()) {
    const auto start = Template.find("$(", at);
    if (start == std::string::npos) break;
    out.append(Template, at, start - at);
    const auto end = Template.find(')', start);
    if (end == std::string::npos) {
      // An unclosed "$(" ends the search; the append after the loop copies the rest unchanged.
      at = start;
      break;
    }
    const std::string_view token(Template.data() + start, end + 1 - start);
    const std::string* value = nullptr;
    // If a placeholder is listed twice, the first pair wins.
    for (const auto& [placeholder, text] : Values) {
      if (placeholder == token) {
        value = &text;
        break;
      }
    }
    if (value) {
      out += *value;
      at = end + 1;
    } else {
      // Only the two opening characters are passed over, so in "$(A$(B)" the inner "$(B)" is still
      // found.
      out += "$(";
      at = start + 2;
    }
  }
  out.append(Template, at, std::string::npos);
  return out;
}

std::string Encoded(const std::string& Text) { return xmlTools::EncodeXmlValue(Variant(Text)); }

std::string EncodedKeepingLineEnds(const std::string& Text) {
  std::string out;
  std::size_t at = 0;
  while (at <= Text.size()) {
    const auto end = Text.find_first_of("\r\n", at);
    out += Encoded(Text.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) break;
    // Added after encoding, so that its "&" is not escaped again. A raw line end in an attribute
    // would be read back as a space.
    out += Text[end] == '\r' ? "&#13;" : "&#10;";
    at = end + 1;
  }
  return out;
}

}  // namespace qv::TemplateFill
