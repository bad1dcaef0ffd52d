#pragma once
// DDCollectionMember: one member of a DD collection: its name (an upper-case DD identifier), the
// definition of the item it stands for, and its description and help.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/automation/Object.h"

namespace qv {

class DDDefinition;

class DDCollectionMember : public Object {
public:
  const std::string& Name() const noexcept { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::shared_ptr<DDDefinition>& Definition() const noexcept { return definition_; }
  void SetDefinition(std::shared_ptr<DDDefinition> definition) { definition_ = std::move(definition); }
  const std::string& Description() const noexcept { return description_; }
  void SetDescription(std::string text) { description_ = std::move(text); }
  const std::string& Help() const noexcept { return help_; }
  void SetHelp(std::string text) { help_ = std::move(text); }

  std::shared_ptr<DDCollectionMember> Clone() const { return std::make_shared<DDCollectionMember>(*this); }
  bool IsEqual(const DDCollectionMember& other) const;

private:
  std::string name_;
  std::shared_ptr<DDDefinition> definition_;
  std::string description_;
  std::string help_;
};

}  // namespace qv
