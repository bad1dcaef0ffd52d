/*
 * Implements the key tree: each node owns its values and sub-keys, and the tree holds one node per
 * root. Paths are resolved one name at a time from the root, through maps keyed by the folded
 * name. Lookups return pointers into the tree, which stay usable only until the node or value they
 * point to is removed or replaced. Copying a node copies everything below it.
 */
#include "platform/registry/RegistryNode.h"

#include "platform/com/errors/ComError.h"

namespace qv {

RegistryNode::RegistryNode(const RegistryNode& other) : name_(other.name_), values_(other.values_) {
  for (const auto& [key, child] : other.children_) children_.emplace(key, std::make_unique<RegistryNode>(*child));
}

RegistryNode& RegistryNode::operator=(const RegistryNode& other) {
  if (this != &other) {
    // The full copy is made before any member changes, so a failed allocation leaves this node as
    // it was, and other may even be a node below this one.
    RegistryNode copy(other);
    name_ = std::move(copy.name_);
    values_ = std::move(copy.values_);
    children_ = std::move(copy.children_);
  }
  return *this;
}

// The pointer refers into the value list, so appending or removing a value can invalidate it.
const RegistryValue* RegistryNode::FindValue(std::string_view name) const {
  for (const auto& value : values_) {
    if (RegistryNamesEqual(value.Name(), name)) return &value;
  }
  return nullptr;
}

void RegistryNode::SetValue(RegistryValue value) {
  for (auto& existing : values_) {
    if (RegistryNamesEqual(existing.Name(), value.Name())) {
      // With "Path" stored, setting "PATH" replaces the data and keeps the name "Path".
      value.SetName(existing.Name());
      existing = std::move(value);
      return;
    }
  }
  values_.push_back(std::move(value));
}

bool RegistryNode::RemoveValue(std::string_view name) {
  for (auto it = values_.begin(); it != values_.end(); ++it) {
    if (RegistryNamesEqual(it->Name(), name)) {
      values_.erase(it);
      return true;
    }
  }
  return false;
}

const RegistryNode* RegistryNode::FindChild(std::string_view name) const {
  const auto it = children_.find(RegistryFoldName(name));
  return it == children_.end() ? nullptr : it->second.get();
}

RegistryNode* RegistryNode::FindChild(std::string_view name) {
  const auto it = children_.find(RegistryFoldName(name));
  return it == children_.end() ? nullptr : it->second.get();
}

RegistryNode& RegistryNode::ChildOrNew(std::string_view name) {
  // A new map entry starts as a null pointer, which marks the child as not yet made; an existing
  // child keeps its spelling.
  auto& slot = children_[RegistryFoldName(name)];
  if (!slot) slot = std::make_unique<RegistryNode>(std::string(name));
  return *slot;
}

bool RegistryNode::RemoveChild(std::string_view name) { return children_.erase(RegistryFoldName(name)) > 0; }

RegistryTree::RegistryTree() {
  for (int i = 0; i < RegistryRootCount; ++i) {
    // The array index is the enum's numeric value, so RegistryRootCount must match the number of
    // roots.
    roots_[static_cast<std::size_t>(i)] = RegistryNode(RegistryRootName(static_cast<RegistryRoot>(i)));
  }
}

const RegistryNode* RegistryTree::Find(const RegistryKeyPath& path) const {
  const RegistryNode* node = &Root(path.root);
  for (const auto& name : path.names) {
    node = node->FindChild(name);
    if (!node) return nullptr;
  }
  return node;
}

RegistryNode* RegistryTree::Find(const RegistryKeyPath& path) {
  return const_cast<RegistryNode*>(static_cast<const RegistryTree*>(this)->Find(path));
}

RegistryNode& RegistryTree::FindOrCreate(const RegistryKeyPath& path) {
  RegistryNode* node = &Root(path.root);
  for (const auto& name : path.names) node = &node->ChildOrNew(name);
  return *node;
}

bool RegistryTree::Remove(const RegistryKeyPath& path) {
  // Has to come first, since a root path has no last name to pop.
  if (path.names.empty()) {
    throw ComError(E_INVALIDARG, "Registry", "The root key " + path.Text() + " cannot be deleted");
  }
  RegistryKeyPath parentPath = path;
  parentPath.names.pop_back();
  RegistryNode* parent = Find(parentPath);
  return parent && parent->RemoveChild(path.names.back());
}

RegistryKeyPath RegistryTree::StoredPath(const RegistryKeyPath& path) const {
  RegistryKeyPath stored;
  stored.root = path.root;
  const RegistryNode* node = &Root(path.root);
  for (const auto& name : path.names) {
    // After the first missing key node stays null and the remaining names are copied as given:
    // "software\New" becomes "SOFTWARE\New" when only SOFTWARE exists.
    node = node ? node->FindChild(name) : nullptr;
    stored.names.push_back(node ? node->Name() : name);
  }
  return stored;
}

}  // namespace qv
