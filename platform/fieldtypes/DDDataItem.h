#pragma once
// DDDataItem: one request or reply item of a transaction: a constant (kind 0, its value) or a
// variable (kind 1, the variable's definition, and the variable object bound to the item while a
// transaction runs), with a bit mask (0: the item has bytes of its own) and the INFO and INDEX
// qualifiers. A new item: kind 0, value Empty, mask 0, no qualifier.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/automation/Object.h"
#include "platform/automation/Variant.h"

namespace qv {

class DDDefinition;
class DDVariable;

class DDDataItem : public Object {
public:
  DDDataItem();
  ~DDDataItem() override;
  DDDataItem(const DDDataItem& other);
  DDDataItem& operator=(const DDDataItem&) = delete;

  std::int32_t Kind() const noexcept { return kind_; }
  void SetKind(std::int32_t kind) noexcept { kind_ = kind; }
  std::int32_t ItemType() const noexcept { return kind_; }  // alias of Kind
  void SetItemType(std::int32_t kind) noexcept { kind_ = kind; }
  bool IsVariable() const noexcept { return kind_ == 1; }

  // The constant's value.
  const Variant& Value() const noexcept { return value_; }
  void SetValue(Variant value) { value_ = std::move(value); }
  const Variant& ConstantValue() const noexcept { return value_; }  // alias of Value
  void SetConstantValue(Variant value) { value_ = std::move(value); }

  const std::shared_ptr<DDDefinition>& Definition() const noexcept { return definition_; }
  void SetDefinition(std::shared_ptr<DDDefinition> definition) { definition_ = std::move(definition); }
  // The variable bound to the item; nullptr while none is bound.
  const std::shared_ptr<DDVariable>& Variable() const noexcept { return variable_; }
  void SetVariable(std::shared_ptr<DDVariable> variable) { variable_ = std::move(variable); }

  std::int32_t Mask() const noexcept { return mask_; }
  void SetMask(std::int32_t mask) noexcept { mask_ = mask; }
  bool IsInfo() const noexcept { return isInfo_; }
  void SetIsInfo(bool value) noexcept { isInfo_ = value; }
  bool IsIndex() const noexcept { return isIndex_; }
  void SetIsIndex(bool value) noexcept { isIndex_ = value; }

  // Deep copy: a bound variable is copied, the definition shared.
  std::shared_ptr<DDDataItem> Clone() const { return std::make_shared<DDDataItem>(*this); }
  bool IsEqual(const DDDataItem& other) const;
  // "Const=<value>" or "Var:<name>" with the mask and qualifiers from level 1 on.
  std::string TraceText(std::int32_t level) const;

private:
  std::int32_t kind_ = 0;
  Variant value_;
  std::shared_ptr<DDDefinition> definition_;
  std::shared_ptr<DDVariable> variable_;
  std::int32_t mask_ = 0;
  bool isInfo_ = false;
  bool isIndex_ = false;
};

}  // namespace qv
