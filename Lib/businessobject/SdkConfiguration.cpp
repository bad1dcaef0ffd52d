/*
 * Turns the XML text of the SDK configuration into function entries. Reading the file and parsing
 * its text are separate steps, joined by Read, so a text from elsewhere can be parsed as well.
 * Failures along the way lead to an empty list, while an unusable entry is skipped without losing
 * the others.
 */
#include "Lib/businessobject/SdkConfiguration.h"

#include <cctype>
#include <optional>

#include "Lib/documents/DtmClassInformation.h"
#include "Lib/documents/clsXml.h"
#include "Lib/documents/xmlTools.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlElement.h"
#include "platform/xml/XmlNodeList.h"

namespace qv::SdkConfiguration {

namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// A whole decimal integer after trimming blanks; nothing for any other text.
std::optional<std::int32_t> FunctionIdOf(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  const std::string trimmed = text.substr(first, text.find_last_not_of(' ') - first + 1);
  std::size_t at = trimmed[0] == '-' || trimmed[0] == '+' ? 1 : 0;
  // A sign alone has no digits and is refused. Nine digits at most keep the result within 32 bits,
  // since 999999999 is below 2147483647, so neither the conversion nor the cast can overflow.
  if (at == trimmed.size() || trimmed.size() - at > 9) return std::nullopt;
  for (std::size_t i = at; i < trimmed.size(); ++i) {
    if (!IsDigit(trimmed[i])) return std::nullopt;
  }
  return static_cast<std::int32_t>(std::stol(trimmed));
}

}  // namespace

// Looks for a digit other than 0 and never converts, so a long number cannot overflow. " -0.50" is
// true through its 5; "0.0" and "abc" are false; "1x" is true because scanning stops at the x.
bool NumberNotZero(const std::string& Text) {
  std::size_t at = Text.find_first_not_of(' ');
  if (at == std::string::npos) return false;
  if (Text[at] == '-' || Text[at] == '+') ++at;
  bool nonZero = false;
  for (; at < Text.size() && IsDigit(Text[at]); ++at) nonZero |= Text[at] != '0';
  if (at < Text.size() && Text[at] == '.') {
    for (++at; at < Text.size() && IsDigit(Text[at]); ++at) nonZero |= Text[at] != '0';
  }
  return nonZero;
}

std::string ReadFile(const IKernelInformationPtr& Information) {
  if (!Information) return {};
  return TryValue([&] { return xmlTools::ReadTemplateFile(kFileName, DtmClassInformation::DeviceModelFolder(Information)); })
      .value_or(std::string());
}

std::vector<SdkGuiEntry> Parse(const std::string& Text, const std::string& SchemaPath) {
  std::vector<SdkGuiEntry> entries;
  // A missing file arrives as an empty text and returns before the reader exists, so it causes no
  // parse message.
  if (Text.empty()) return entries;
  clsXml reader;
  reader.SetSchemaPath(SchemaPath);
  if (!TryStep([&] { reader.SetXmlStream(Text); })) return entries;
  const auto root = reader.DomObj() ? reader.DomObj()->documentElement() : nullptr;
  // A failed query gives a null list, which the loop condition treats as no entries.
  const auto guis = root ? TryValue([&] { return root->selectNodes("GUI"); }).value_or(nullptr) : nullptr;
  for (long i = 0; guis && i < guis->length(); ++i) {
    const auto gui = std::dynamic_pointer_cast<XmlElement>(guis->item(i));
    if (!gui) continue;
    const auto id = FunctionIdOf(gui->getAttribute("functionID").value_or(""));
    // Both limits are included: 20000 and 23000 are kept, 19999 and 23001 are skipped.
    if (!id || *id < kFirstFunctionId || *id > kLastFunctionId) continue;
    SdkGuiEntry entry;
    entry.FunctionID = *id;
    entry.ID = gui->getAttribute("id").value_or("");
    const auto children = gui->childNodes();
    for (long c = 0; children && c < children->length(); ++c) {
      const auto child = std::dynamic_pointer_cast<XmlElement>(children->item(c));
      // Child nodes that are not elements, such as comments, carry no setting.
      if (!child) continue;
      const std::string name = child->tagName();
      const std::string value = child->getAttribute("value").value_or("");
      if (name == "Label") {
        entry.Label = value;
      } else if (name == "IsPrintable") {
        entry.Printable = NumberNotZero(value);
        // Set even when the value is 0, so a caller can tell an explicit "not printable" from an
        // absent element.
        entry.HasPrintable = true;
      } else if (name == "RequiresOnline") {
        entry.RequiresOnline = NumberNotZero(value);
      } else if (name == "Modal") {
        entry.Modal = NumberNotZero(value);
      }
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::vector<SdkGuiEntry> Read(const IKernelInformationPtr& Information, const std::string& SchemaPath) {
  return Parse(ReadFile(Information), SchemaPath);
}

}  // namespace qv::SdkConfiguration
