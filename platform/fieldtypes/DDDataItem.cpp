/*
 * Copies, compares and traces one data item. A copy gets its own bound variable but shares the
 * definition, and comparison ignores the bound variable.
 */
#include "platform/fieldtypes/DDDataItem.h"

#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/fieldtypes/FieldTypesUtil.h"

namespace qv {

DDDataItem::DDDataItem() = default;
DDDataItem::~DDDataItem() = default;

// Written out because a default copy would share the bound variable, and a value set through one
// item would then appear in the other.
DDDataItem::DDDataItem(const DDDataItem& other)
    : Object(), kind_(other.kind_), value_(other.value_), definition_(other.definition_),
      variable_(other.variable_ ? other.variable_->Copy() : nullptr), mask_(other.mask_), isInfo_(other.isInfo_),
      isIndex_(other.isIndex_) {}

bool DDDataItem::IsEqual(const DDDataItem& other) const {
  // variable_ is left out, so an item with a variable bound still equals its unbound counterpart.
  return kind_ == other.kind_ && SameValue(value_, other.value_) && DDDefinition::Same(definition_, other.definition_) &&
         mask_ == other.mask_ && isInfo_ == other.isInfo_ && isIndex_ == other.isIndex_;
}

std::string DDDataItem::TraceText(std::int32_t level) const {
  std::string text;
  // Any kind other than 1 is traced as a constant.
  if (kind_ == 1) {
    text = Cat("Var:", definition_ ? definition_->Name() : std::string("Nothing"));
  } else {
    text = Cat("Const=", TraceValueText(value_));
  }
  if (level >= 1) {
    if (mask_ != 0) text += Cat(" Mask=", std::to_string(mask_));
    if (isInfo_) text += " INFO";
    if (isIndex_) text += " INDEX";
  }
  return text;
}

}  // namespace qv
