/*
 * Reads and writes the DOM attribute behind an XmlNode, converting between UTF-8 and the library's
 * UTF-16.
 */
#include "platform/xml/XmlAttribute.h"

#include <xercesc/dom/DOM.hpp>

#include "platform/xml/XmlElement.h"
#include "platform/xml/XmlGuard.h"
#include "platform/xml/XmlStrings.h"

namespace qv {

using namespace xercesc;

std::string XmlAttribute::value() const { return XmlToUtf8(static_cast<DOMAttr*>(node_)->getValue()); }

void XmlAttribute::setValue(std::string_view value) {
  const std::u16string text = Utf8ToXml(value);
  GuardDom([&] { static_cast<DOMAttr*>(node_)->setValue(text.c_str()); });
}

// Null for an attribute that is not set on an element, such as one fresh from createAttribute;
// otherwise a new wrapper on each call.
std::shared_ptr<XmlElement> XmlAttribute::ownerElement() const {
  DOMElement* owner = static_cast<DOMAttr*>(node_)->getOwnerElement();
  return owner ? std::make_shared<XmlElement>(dom_, owner) : nullptr;
}

}  // namespace qv
