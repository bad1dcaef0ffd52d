// clsXmlConverter: reading a value back from an FDT data-type fragment.

#include <cmath>
#include <cstdlib>

#include "Lib/documents/clsXmlConverter.h"
#include "platform/automation/CodePage.h"
#include "platform/automation/Conversions.h"
#include "platform/com/errors/ComError.h"
#include "platform/xml/XmlElement.h"
#include "platform/xml/XmlNodeList.h"

namespace qv {

namespace {

[[noreturn]] void Malformed(const std::string& why) {
  throw ComError(VbError(VbErrorCode::TypeMismatch), "clsXmlConverter", "The data-type fragment " + why + ".");
}

// The attribute's text; Null when the element or the attribute is missing.
Variant AttributeText(const std::shared_ptr<XmlElement>& element, const char* name) {
  if (!element) return Variant::Null();
  auto text = element->getAttribute(name);
  return text ? Variant(*text) : Variant::Null();
}

// A whole number of any size: a Long where it fits, else a Double; the text when it is none.
Variant WholeNumber(const Variant& text) {
  if (!text.IsString()) return text;
  const std::string& s = text.AsString();
  char* end = nullptr;
  const double number = std::strtod(s.c_str(), &end);
  if (end == s.c_str() || !std::isfinite(number) || s.find_first_not_of(' ', static_cast<std::size_t>(end - s.c_str())) != std::string::npos)
    return text;
  const double rounded = RoundHalfEven(number);
  if (rounded >= -2147483648.0 && rounded <= 2147483647.0) return Variant(static_cast<std::int32_t>(rounded));
  return Variant(rounded);
}

std::string HexToText(std::string hex) {
  const auto first = hex.find_first_not_of(' ');
  hex = first == std::string::npos ? std::string() : hex.substr(first, hex.find_last_not_of(' ') - first + 1);
  std::string bytes;
  for (std::size_t at = 0; at < hex.size(); at += 2) {
    const std::string pair = hex.substr(at, 2);
    char* end = nullptr;
    const long code = std::strtol(pair.c_str(), &end, 16);
    if (*end != '\0' || pair.find_first_of("+- ") != std::string::npos) Malformed("holds \"" + pair + "\", no hexadecimal number");
    bytes += static_cast<char>(code);
  }
  return AnsiToUtf8(bytes);
}

std::shared_ptr<XmlElement> FirstElementNamed(const std::shared_ptr<XmlElement>& root, const char* name) {
  auto list = root->getElementsByTagName(name);
  return list->length() > 0 ? std::dynamic_pointer_cast<XmlElement>(list->item(0)) : nullptr;
}

}  // namespace

Variant clsXmlConverter::xmlGetVariableValue(const std::shared_ptr<XmlElement>& element) const {
  if (!element) return Variant();
  auto variant = FirstElementNamed(element, "fdt:Variant");
  if (!variant) return Variant::Nothing();
  auto dataType = variant->getAttribute("dataType");
  if (!dataType) Malformed("has no data type");
  auto firstChild = variant->firstChild();
  auto data = std::dynamic_pointer_cast<XmlElement>(firstChild);
  if (firstChild && !data) Malformed("holds no data element");
  const std::string& type = *dataType;
  if (type == "ascii" || type == "packedAscii" || type == "password" || type == "bitString" || type == "hexString")
    return AttributeText(data, "string");
  if (type == "float" || type == "double") {
    const Variant text = AttributeText(data, "number");
    return text.IsNull() ? text : Variant(Val(text.AsString()));
  }
  if (type == "int" || type == "unsigned" || type == "index") return WholeNumber(AttributeText(data, "number"));
  if (type == "date" || type == "time" || type == "dateAndTime" || type == "duration") return AttributeText(data, "time");
  if (type == "binary") {
    const Variant text = AttributeText(data, "binData");
    return text.IsNull() ? text : Variant(HexToText(text.AsString()));
  }
  if (type == "enumerator" || type == "bitEnumerator") {
    auto variable = FirstElementNamed(variant, "fdt:Variable");
    if (!variable) Malformed("has no fdt:Variable");
    if (type == "enumerator")
      return WholeNumber(AttributeText(std::dynamic_pointer_cast<XmlElement>(variable->firstChild()), "index"));
    std::int32_t bits = 0;
    auto children = variable->childNodes();
    for (long i = 0; i < children->length(); ++i) {
      auto entry = std::dynamic_pointer_cast<XmlElement>(children->item(i));
      if (!entry) continue;
      const Variant index = WholeNumber(AttributeText(entry, "index"));
      if (index.VarType() != VT_I4) Malformed("has an entry index that is no whole number");
      bits |= index.ToLong();
    }
    return Variant(bits);
  }
  return Variant();
}

}  // namespace qv
