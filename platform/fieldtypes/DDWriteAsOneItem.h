#pragma once
// DDWriteAsOneItem: one variable of a write-as-one relation: its definition and the variable
// object the kernel binds to it (copied by a copy of the item).

#include <cstdint>
#include <memory>

#include "platform/automation/Object.h"

namespace qv {

class DDDefinition;
class DDVariable;

class DDWriteAsOneItem : public Object {
public:
  DDWriteAsOneItem() = default;
  DDWriteAsOneItem(const DDWriteAsOneItem& other);
  DDWriteAsOneItem& operator=(const DDWriteAsOneItem&) = delete;

  const std::shared_ptr<DDDefinition>& Definition() const noexcept { return definition_; }
  void SetDefinition(std::shared_ptr<DDDefinition> definition) { definition_ = std::move(definition); }
  const std::shared_ptr<DDVariable>& Variable() const noexcept { return variable_; }
  void SetVariable(std::shared_ptr<DDVariable> variable) { variable_ = std::move(variable); }

  std::shared_ptr<DDWriteAsOneItem> Clone() const { return std::make_shared<DDWriteAsOneItem>(*this); }
  bool IsEqual(const DDWriteAsOneItem& other) const;

private:
  std::shared_ptr<DDDefinition> definition_;
  std::shared_ptr<DDVariable> variable_;
};

}  // namespace qv
