#pragma once
// DDEditDisplayItem: one display or edit item of an edit display: the definition of the variable
// or write-as-one relation it shows, and that item's database entry (shared by copies).

#include <cstdint>
#include <memory>
#include <string>

#include "platform/automation/Object.h"

namespace qv {

class DDDefinition;
class DDObject;

class DDEditDisplayItem : public Object {
public:
  const std::shared_ptr<DDDefinition>& Definition() const noexcept { return definition_; }
  void SetDefinition(std::shared_ptr<DDDefinition> definition) { definition_ = std::move(definition); }
  const std::shared_ptr<DDObject>& Object() const noexcept { return object_; }
  void SetObject(std::shared_ptr<DDObject> object) { object_ = std::move(object); }

  std::shared_ptr<DDEditDisplayItem> Clone() const { return std::make_shared<DDEditDisplayItem>(*this); }
  bool IsEqual(const DDEditDisplayItem& other) const;

private:
  std::shared_ptr<DDDefinition> definition_;
  std::shared_ptr<DDObject> object_;
};

}  // namespace qv
