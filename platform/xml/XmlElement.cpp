/*
 * Reads and changes the attributes of an element, and finds its descendants, by qualified name.
 * Names and values are converted from UTF-8 to the library's UTF-16 on the way in and back on the
 * way out. Changes run inside GuardDom, so library failures surface as ComError, and setAttribute
 * also keeps the order list in XmlDom up to date.
 */
#include "platform/xml/XmlElement.h"

#include <vector>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "platform/xml/XmlAttribute.h"
#include "platform/xml/XmlDom.h"
#include "platform/xml/XmlGuard.h"
#include "platform/xml/XmlNodeList.h"
#include "platform/xml/XmlStrings.h"

namespace qv {

using namespace xercesc;

namespace {

// The cast is unchecked: the handle must stand on an element node, as WrapNode ensures by choosing
// the class from the node type.
DOMElement* AsElement(DOMNode* node) { return static_cast<DOMElement*>(node); }

}  // namespace

std::optional<std::string> XmlElement::getAttribute(std::string_view name) const {
  const std::u16string key = Utf8ToXml(name);
  // Looks up the node because the library's own getAttribute gives an empty string for a missing
  // attribute as well as for an empty one.
  const DOMAttr* attribute = AsElement(node_)->getAttributeNode(key.c_str());
  if (!attribute) return std::nullopt;
  return XmlToUtf8(attribute->getValue());
}

bool XmlElement::hasAttribute(std::string_view name) const {
  const std::u16string key = Utf8ToXml(name);
  return AsElement(node_)->getAttributeNode(key.c_str()) != nullptr;
}

void XmlElement::setAttribute(std::string_view name, std::string_view value) {
  DOMElement* element = AsElement(node_);
  const std::u16string key = Utf8ToXml(name);
  const std::u16string text = Utf8ToXml(value);
  GuardDom([&] {
    // A present attribute only changes its value, so it keeps its place and namespace.
    if (DOMAttr* present = element->getAttributeNode(key.c_str())) {
      present->setValue(text.c_str());
      return;
    }
    dom_->SnapshotAttributeOrder(element);
    const auto colon = key.find(u':');
    // DOM rules demand the xmlns namespace for declarations. In "xmlns:fdt" the colon is at 5 and
    // the first five characters match.
    if (key == u"xmlns" || (colon != std::u16string::npos && key.compare(0, colon, u"xmlns") == 0)) {
      element->setAttributeNS(XMLUni::fgXMLNSURIName, key.c_str(), text.c_str());
    } else if (colon != std::u16string::npos) {
      const std::u16string prefix = key.substr(0, colon);
      // The prefix xml is bound without any declaration. Another prefix with no binding here falls
      // back to a plain attribute that keeps its full name but has no namespace.
      const XMLCh* uri = prefix == u"xml" ? XMLUni::fgXMLURIName : element->lookupNamespaceURI(prefix.c_str());
      if (uri)
        element->setAttributeNS(uri, key.c_str(), text.c_str());
      else
        element->setAttribute(key.c_str(), text.c_str());
    } else {
      element->setAttributeNS(nullptr, key.c_str(), text.c_str());
    }
    // Comes last, so that a name the library refuses is not recorded.
    dom_->AppendAttributeName(element, key);
  });
}

void XmlElement::removeAttribute(std::string_view name) {
  DOMElement* element = AsElement(node_);
  const std::u16string key = Utf8ToXml(name);
  GuardDom([&] {
    if (DOMAttr* attribute = element->getAttributeNode(key.c_str())) element->removeAttributeNode(attribute);
  });
}

std::shared_ptr<XmlAttribute> XmlElement::getAttributeNode(std::string_view name) const {
  const std::u16string key = Utf8ToXml(name);
  DOMAttr* attribute = AsElement(node_)->getAttributeNode(key.c_str());
  if (!attribute) return nullptr;
  return std::make_shared<XmlAttribute>(dom_, attribute);
}

std::shared_ptr<XmlNodeList> XmlElement::getElementsByTagName(std::string_view name) const {
  std::vector<std::shared_ptr<XmlNode>> nodes;
  for (DOMNode* node : ElementsByTagName(node_, Utf8ToXml(name))) nodes.push_back(Wrap(node));
  return std::make_shared<XmlNodeList>(std::move(nodes));
}

}  // namespace qv
