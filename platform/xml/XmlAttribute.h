/*
 * Adds an attribute's name, value and owning element to XmlNode, whose constructors it inherits;
 * the static type of node_ stays the general one.
 */
#pragma once
// An attribute node.

#include <memory>
#include <string>
#include <string_view>

#include "platform/xml/XmlNode.h"

namespace qv {

class XmlElement;

class XmlAttribute : public XmlNode {
public:
  using XmlNode::XmlNode;

  std::string name() const { return nodeName(); }
  std::string value() const;
  void setValue(std::string_view value);
  std::shared_ptr<XmlElement> ownerElement() const;
};

}  // namespace qv
