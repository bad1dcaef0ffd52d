#include "platform/xml/XmlNodeList.h"

#include "platform/xml/XmlNode.h"

namespace qv {

std::shared_ptr<XmlNode> XmlNodeList::item(long index) const {
  if (index < 0 || index >= length()) return nullptr;
  return nodes_[static_cast<std::size_t>(index)];
}

}  // namespace qv
