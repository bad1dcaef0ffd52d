#pragma once
// A list of nodes, counted from 0; item() outside the list gives null.

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/automation/Object.h"

namespace qv {

class XmlNode;

class XmlNodeList : public Object {
public:
  XmlNodeList() = default;
  explicit XmlNodeList(std::vector<std::shared_ptr<XmlNode>> nodes) : nodes_(std::move(nodes)) {}

  long length() const { return static_cast<long>(nodes_.size()); }
  std::shared_ptr<XmlNode> item(long index) const;

  auto begin() const { return nodes_.begin(); }
  auto end() const { return nodes_.end(); }
  const std::vector<std::shared_ptr<XmlNode>>& Nodes() const { return nodes_; }

private:
  std::vector<std::shared_ptr<XmlNode>> nodes_;
};

}  // namespace qv
