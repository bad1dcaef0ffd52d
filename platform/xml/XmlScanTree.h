#pragma once
// A read-only view of a document's elements, taken in one scan without building the DOM: element
// names and attributes (in source order, UTF-8) and which kind of node comes first below each
// element. The scan has the settings of XmlDocument's parse (namespace-aware, well-formedness
// only, nothing external opened, whitespace-only text dropped outside xml:space="preserve").

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv {

class XmlScanTreeBuilder;

class XmlScanTree {
public:
  enum class FirstChild { None, Element, Other };

  // An element's names and values lie in the tree's text; its descendants follow it, up to end.
  struct Element {
    std::size_t name = 0;
    std::size_t nameLength = 0;
    std::size_t firstAttribute = 0;
    std::size_t attributeCount = 0;
    std::size_t end = 0;  // the index after the last descendant
    FirstChild firstChild = FirstChild::None;
  };

  // Null when the text is not a well-formed document.
  static std::optional<XmlScanTree> Parse(std::string_view text);

  // Elements in document order; the first is the root.
  const std::vector<Element>& Elements() const { return elements_; }
  std::string_view Name(const Element& element) const { return std::string_view(text_).substr(element.name, element.nameLength); }

  // The descendants of element (the whole document when null) named name, in document order.
  std::vector<const Element*> Descendants(const Element* element, std::string_view name) const;
  const Element* FirstDescendant(const Element& element, std::string_view name) const;
  // The first child node when it is an element; null when there is none or it is no element.
  const Element* FirstChildElement(const Element& element) const;
  std::vector<const Element*> ChildElements(const Element& element) const;

  // An attribute's value by its qualified name; the value of the first attribute in source order.
  std::optional<std::string> Attribute(const Element& element, std::string_view name) const;
  std::optional<std::string> FirstAttributeValue(const Element& element) const;
  std::vector<std::pair<std::string_view, std::string_view>> Attributes(const Element& element) const;

private:
  friend class XmlScanTreeBuilder;
  struct AttributeText {
    std::size_t name = 0;
    std::size_t nameLength = 0;
    std::size_t value = 0;
    std::size_t valueLength = 0;
  };
  std::size_t IndexOf(const Element& element) const { return static_cast<std::size_t>(&element - elements_.data()); }

  std::string text_;
  std::vector<Element> elements_;
  std::vector<AttributeText> attributes_;
};

}  // namespace qv
