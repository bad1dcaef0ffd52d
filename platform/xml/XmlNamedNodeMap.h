#pragma once
// The attributes of an element, in the order they were written or added (namespace declarations
// included), counted from 0.

#include <memory>
#include <string_view>

#include "platform/automation/Object.h"

namespace qv {

class XmlElement;
class XmlNode;
class XmlNodeList;

class XmlNamedNodeMap : public Object {
public:
  explicit XmlNamedNodeMap(std::shared_ptr<const XmlElement> element);

  long length() const;
  std::shared_ptr<XmlNode> item(long index) const;  // null outside the map
  std::shared_ptr<XmlNode> getNamedItem(std::string_view name) const;  // by qualified name; null when absent

private:
  std::shared_ptr<const XmlElement> element_;
  std::shared_ptr<XmlNodeList> items_;
};

}  // namespace qv
