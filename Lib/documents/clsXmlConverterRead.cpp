// clsXmlConverter: reading a value back from an FDT data-type fragment.

#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "Lib/documents/clsXmlConverter.h"
#include "platform/automation/CodePage.h"
#include "platform/automation/Conversions.h"
#include "platform/com/errors/ComError.h"
#include "platform/xml/XmlElement.h"
#include "platform/xml/XmlNodeList.h"
#include "platform/xml/XmlScanTree.h"

namespace qv {

namespace {

// Turns the first "fdt:Variant" below an element back into a typed value. One template holds the
// rules for every data type and reaches the nodes through a small adapter, DomNodes or ScanNodes,
// so both public overloads answer alike for the same structure. The data type picks the attribute
// to read and its conversion. Absent attributes come back as Null, while a fragment whose
// structure is broken ends in a ComError raised here.
[[noreturn]] void Malformed(const std::string& why) {
  throw ComError(VbError(VbErrorCode::TypeMismatch), "clsXmlConverter", "The data-type fragment " + why + ".");
}

// A whole number of any size: a Long where it fits, else a Double; the text when it is none.
Variant WholeNumber(const Variant& text) {
  // Lets the Null of a missing attribute through unchanged, so callers can still tell it from a
  // number.
  if (!text.IsString()) return text;
  const std::string& s = text.AsString();
  char* end = nullptr;
  const double number = std::strtod(s.c_str(), &end);
  // Only spaces may follow the number. "12abc", an empty text and "1e999", which overflows to
  // infinity, are all handed back as text, which leaves the refusal to the caller.
  if (end == s.c_str() || !std::isfinite(number) || s.find_first_not_of(' ', static_cast<std::size_t>(end - s.c_str())) != std::string::npos)
    return text;
  const double rounded = RoundHalfEven(number);
  // The range is tested after rounding and before the cast, which would be undefined for a larger
  // number. "2.5" gives the Long 2, and "4294967296" stays a Double.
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
    // strtol would take a sign or a leading space as part of a number, so "+4" has to be refused
    // by hand. "4G" fails because parsing stops at the G.
    if (*end != '\0' || pair.find_first_of("+- ") != std::string::npos) Malformed("holds \"" + pair + "\", no hexadecimal number");
    bytes += static_cast<char>(code);
  }
  // The bytes are text in the ANSI code page: "4142" becomes the bytes 41 and 42 hex, which read
  // "AB".
  return AnsiToUtf8(bytes);
}

// The nodes a value is read from: the DOM, or the scan of a document.
struct DomNodes {
  using Element = std::shared_ptr<XmlElement>;
  static Element FirstNamed(const Element& root, const char* name) {
    auto list = root->getElementsByTagName(name);
    return list->length() > 0 ? std::dynamic_pointer_cast<XmlElement>(list->item(0)) : nullptr;
  }
  static std::optional<std::string> Attribute(const Element& element, const char* name) { return element->getAttribute(name); }
  // Whether there is a first child node, and the element it is.
  static bool FirstChild(const Element& element, Element& child) {
    const auto node = element->firstChild();
    child = std::dynamic_pointer_cast<XmlElement>(node);
    return node != nullptr;
  }
  static std::vector<Element> ChildElements(const Element& element) {
    std::vector<Element> elements;
    auto children = element->childNodes();
    for (long i = 0; i < children->length(); ++i)
      if (auto entry = std::dynamic_pointer_cast<XmlElement>(children->item(i))) elements.push_back(std::move(entry));
    return elements;
  }
};

// Must offer the same operations as DomNodes, since the template is compiled against both.
// Elements are plain pointers and the tree is held by reference, so the tree has to outlive the
// reader.
struct ScanNodes {
  using Element = const XmlScanTree::Element*;
  const XmlScanTree& tree;
  Element FirstNamed(Element root, const char* name) const { return tree.FirstDescendant(*root, name); }
  std::optional<std::string> Attribute(Element element, const char* name) const { return tree.Attribute(*element, name); }
  bool FirstChild(Element element, Element& child) const {
    child = tree.FirstChildElement(*element);
    return element->firstChild != XmlScanTree::FirstChild::None;
  }
  std::vector<Element> ChildElements(Element element) const { return tree.ChildElements(*element); }
};

// The attribute's text; Null when the element or the attribute is missing.
template <class Nodes>
Variant AttributeText(const Nodes& nodes, const typename Nodes::Element& element, const char* name) {
  if (!element) return Variant::Null();
  auto text = nodes.Attribute(element, name);
  return text ? Variant(*text) : Variant::Null();
}

template <class Nodes>
Variant ReadVariableValue(const Nodes& nodes, const typename Nodes::Element& element) {
  if (!element) return Variant();
  auto variant = nodes.FirstNamed(element, "fdt:Variant");
  if (!variant) return Variant::Nothing();
  auto dataType = nodes.Attribute(variant, "dataType");
  if (!dataType) Malformed("has no data type");
  typename Nodes::Element data{};
  // With no child at all, data stays null and the known types other than the enumerators answer
  // Null. A first child that is no element is an error instead.
  if (nodes.FirstChild(variant, data) && !data) Malformed("holds no data element");
  const std::string& type = *dataType;
  if (type == "ascii" || type == "packedAscii" || type == "password" || type == "bitString" || type == "hexString")
    return AttributeText(nodes, data, "string");
  if (type == "float" || type == "double") {
    const Variant text = AttributeText(nodes, data, "number");
    return text.IsNull() ? text : Variant(Val(text.AsString()));
  }
  if (type == "int" || type == "unsigned" || type == "index") return WholeNumber(AttributeText(nodes, data, "number"));
  if (type == "date" || type == "time" || type == "dateAndTime" || type == "duration") return AttributeText(nodes, data, "time");
  if (type == "binary") {
    const Variant text = AttributeText(nodes, data, "binData");
    return text.IsNull() ? text : Variant(HexToText(text.AsString()));
  }
  if (type == "enumerator" || type == "bitEnumerator") {
    auto variable = nodes.FirstNamed(variant, "fdt:Variable");
    if (!variable) Malformed("has no fdt:Variable");
    if (type == "enumerator") {
      typename Nodes::Element first{};
      // The result is ignored on purpose: without a leading element, first stays null and the
      // index reads as Null.
      nodes.FirstChild(variable, first);
      return WholeNumber(AttributeText(nodes, first, "index"));
    }
    std::int32_t bits = 0;
    for (const auto& entry : nodes.ChildElements(variable)) {
      const Variant index = WholeNumber(AttributeText(nodes, entry, "index"));
      // Also catches a missing index (Null) and one beyond the Long range (Double), neither of
      // which could be merged into the bits. Entries 1 and 16 give 17, a repeated entry changes
      // nothing, and no entries give 0.
      if (index.VarType() != VT_I4) Malformed("has an entry index that is no whole number");
      bits |= index.ToLong();
    }
    return Variant(bits);
  }
  return Variant();
}

}  // namespace

Variant clsXmlConverter::xmlGetVariableValue(const std::shared_ptr<XmlElement>& element) const {
  return ReadVariableValue(DomNodes{}, element);
}

Variant clsXmlConverter::xmlGetVariableValue(const XmlScanTree& tree, const XmlScanTree::Element& element) const {
  return ReadVariableValue(ScanNodes{tree}, &element);
}

}  // namespace qv
