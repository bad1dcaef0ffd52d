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

class XmlScanTree {
public:
  enum class FirstChild { None, Element, Other };

  struct Element {
    std::string name;  // the qualified name as written
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<std::size_t> children;  // the child elements
    std::size_t end = 0;                // the index after the last descendant
    FirstChild firstChild = FirstChild::None;
  };

  // Null when the text is not a well-formed document.
  static std::optional<XmlScanTree> Parse(const std::string& text);

  // Elements in document order; the first is the root.
  const std::vector<Element>& Elements() const { return elements_; }
  const Element& Root() const { return elements_.front(); }

  // The descendants of element (the whole document when null) named name, in document order.
  std::vector<const Element*> Descendants(const Element* element, std::string_view name) const;
  const Element* FirstDescendant(const Element& element, std::string_view name) const;
  // The first child node when it is an element; null when there is none or it is no element.
  const Element* FirstChildElement(const Element& element) const;
  std::vector<const Element*> ChildElements(const Element& element) const;

  static std::optional<std::string> Attribute(const Element& element, std::string_view name);

private:
  std::vector<Element> elements_;
};

}  // namespace qv
