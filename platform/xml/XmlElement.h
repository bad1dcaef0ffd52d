#pragma once
// An element node. Attributes are named by their qualified name as written ("fdt:tag").

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/xml/XmlNode.h"

namespace qv {

class XmlAttribute;

class XmlElement : public XmlNode {
public:
  using XmlNode::XmlNode;

  std::string tagName() const { return nodeName(); }

  // The attribute's text; nullopt when the element has no such attribute (an empty attribute
  // gives "").
  std::optional<std::string> getAttribute(std::string_view name) const;
  bool hasAttribute(std::string_view name) const;
  // Sets or adds the attribute; a new attribute comes after the present ones. A prefixed name takes
  // the namespace that the prefix has at this element.
  void setAttribute(std::string_view name, std::string_view value);
  void removeAttribute(std::string_view name);
  std::shared_ptr<XmlAttribute> getAttributeNode(std::string_view name) const;

  // The descendant elements of that qualified name ("*" for all), in document order.
  std::shared_ptr<XmlNodeList> getElementsByTagName(std::string_view name) const;
};

}  // namespace qv
