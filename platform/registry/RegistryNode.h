#pragma once
// The key tree of a hive. Sub-keys are kept by their case-folded name, so they enumerate sorted
// without regard to letter case; values keep the order in which they were first stored. A name
// keeps the spelling it was first stored with.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/RegistryKeyPath.h"
#include "platform/registry/RegistryValue.h"

namespace qv {

class RegistryNode {
public:
  explicit RegistryNode(std::string name = {}) : name_(std::move(name)) {}
  RegistryNode(const RegistryNode& other);
  RegistryNode& operator=(const RegistryNode& other);

  const std::string& Name() const { return name_; }

  const std::vector<RegistryValue>& Values() const { return values_; }
  const RegistryValue* FindValue(std::string_view name) const;
  // Replaces the data of a value of that name (keeping its place and spelling) or appends it.
  void SetValue(RegistryValue value);
  bool RemoveValue(std::string_view name);

  const RegistryNode* FindChild(std::string_view name) const;
  RegistryNode* FindChild(std::string_view name);
  RegistryNode& ChildOrNew(std::string_view name);
  bool RemoveChild(std::string_view name);
  // Sub-keys sorted by their case-folded names.
  const std::map<std::string, std::unique_ptr<RegistryNode>>& Children() const { return children_; }

private:
  std::string name_;
  std::vector<RegistryValue> values_;
  std::map<std::string, std::unique_ptr<RegistryNode>> children_;
};

class RegistryTree {
public:
  RegistryTree();

  RegistryNode& Root(RegistryRoot root) { return roots_[static_cast<std::size_t>(root)]; }
  const RegistryNode& Root(RegistryRoot root) const { return roots_[static_cast<std::size_t>(root)]; }

  const RegistryNode* Find(const RegistryKeyPath& path) const;
  RegistryNode* Find(const RegistryKeyPath& path);
  RegistryNode& FindOrCreate(const RegistryKeyPath& path);
  // Removes the key with everything below it; false when it did not exist. A root key cannot be
  // removed (E_INVALIDARG).
  bool Remove(const RegistryKeyPath& path);
  // The path with the stored spelling of each name (as far as the keys exist).
  RegistryKeyPath StoredPath(const RegistryKeyPath& path) const;

private:
  std::array<RegistryNode, RegistryRootCount> roots_;
};

}  // namespace qv
