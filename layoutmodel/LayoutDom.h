#pragma once
// Reading the layout document's DOM as the section readers do: names compared exactly (a prefix is
// part of the name), attribute values taken as written, text nodes skipped.

#include <optional>
#include <string>

#include <xercesc/dom/DOM.hpp>

namespace qv::layout {

// The attribute's value, or nothing when the element lacks it.
std::optional<std::string> Attr(const xercesc::DOMElement* element, const char16_t* name);
std::string NodeName(const xercesc::DOMNode* node);
std::string NodeValue(const xercesc::DOMNode* node);
// The element when the node is an element of that qualified name, else null.
const xercesc::DOMElement* ElementNamed(const xercesc::DOMNode* node, const char16_t* name);

// Calls visit(child) for each child element, in document order.
template <class Visit>
void ForEachChildElement(const xercesc::DOMNode* parent, Visit&& visit) {
  for (auto* node = parent->getFirstChild(); node; node = node->getNextSibling())
    if (node->getNodeType() == xercesc::DOMNode::ELEMENT_NODE) visit(static_cast<const xercesc::DOMElement*>(node));
}

// Keyword attribute: the mapped value of the first matching keyword, else the fallback.
struct Keyword {
  const char* text;
  std::int32_t value;
};
template <std::size_t N>
std::int32_t MapKeyword(const std::string& text, const Keyword (&keywords)[N], std::int32_t fallback) {
  for (const auto& keyword : keywords)
    if (text == keyword.text) return keyword.value;
  return fallback;
}

}  // namespace qv::layout
