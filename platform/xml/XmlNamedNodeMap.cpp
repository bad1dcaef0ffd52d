/*
 * Takes a snapshot of an element's attributes as a list of handles when it is built, and answers
 * lookups by position or name from that list, so attributes added later do not appear in it.
 */
#include "platform/xml/XmlNamedNodeMap.h"

#include <vector>

#include <xercesc/dom/DOM.hpp>

#include "platform/xml/XmlDom.h"
#include "platform/xml/XmlElement.h"
#include "platform/xml/XmlNodeList.h"

namespace qv {

using namespace xercesc;

XmlNamedNodeMap::XmlNamedNodeMap(std::shared_ptr<const XmlElement> element) : element_(std::move(element)) {
  std::vector<std::shared_ptr<XmlNode>> nodes;
  // Reads element_, not the parameter, which has been moved from by now.
  const auto& dom = element_->Dom();
  for (DOMAttr* attribute : dom->OrderedAttributes(static_cast<const DOMElement*>(element_->Native())))
    nodes.push_back(WrapNode(dom, attribute));
  items_ = std::make_shared<XmlNodeList>(std::move(nodes));
}

long XmlNamedNodeMap::length() const { return items_->length(); }

std::shared_ptr<XmlNode> XmlNamedNodeMap::item(long index) const { return items_->item(index); }

// Compares whole qualified names, prefix included, with case mattering.
std::shared_ptr<XmlNode> XmlNamedNodeMap::getNamedItem(std::string_view name) const {
  for (const auto& node : *items_)
    if (node->nodeName() == name) return node;
  return nullptr;
}

}  // namespace qv
