/*
 * Turns DOM names and values into strings for the section readers; an absent attribute gives
 * nullopt and a blank one an empty string, which lets readers tell missing from empty.
 */
#include "layoutmodel/LayoutDom.h"

#include "platform/xml/XmlStrings.h"

namespace qv::layout {

using namespace xercesc;

std::optional<std::string> Attr(const DOMElement* element, const char16_t* name) {
  const DOMAttr* attribute = element->getAttributeNode(name);
  if (!attribute) return std::nullopt;
  return XmlToUtf8(attribute->getValue());
}

std::string NodeName(const DOMNode* node) { return XmlToUtf8(node->getNodeName()); }

std::string NodeValue(const DOMNode* node) { return XmlToUtf8(node->getNodeValue()); }

const DOMElement* ElementNamed(const DOMNode* node, const char16_t* name) {
  // Makes the cast below valid, since nodes of other kinds can bear the same name.
  if (node->getNodeType() != DOMNode::ELEMENT_NODE) return nullptr;
  return XMLString::equals(node->getNodeName(), name) ? static_cast<const DOMElement*>(node) : nullptr;
}

}  // namespace qv::layout
