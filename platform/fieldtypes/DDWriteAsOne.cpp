/*
 * Implements a relation made of a list of items and two flags on top of DDItem. Copying, cloning
 * and taking over content all end in CopyContent, which clones the list instead of sharing its
 * pointer.
 */
#include "platform/fieldtypes/DDWriteAsOne.h"

#include "platform/fieldtypes/FieldTypesUtil.h"

#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDWriteAsOneItemList.h"

namespace qv {

DDWriteAsOne::DDWriteAsOne() : items_(std::make_shared<DDWriteAsOneItemList>()) {}
DDWriteAsOne::~DDWriteAsOne() = default;
DDWriteAsOne::DDWriteAsOne(const DDWriteAsOne& other) : DDItem(other) { CopyContent(other); }

std::int32_t DDWriteAsOne::ItemKind() const noexcept { return DDItemKind::WriteAsOne; }

void DDWriteAsOne::CopyContent(const DDWriteAsOne& other) {
  items_ = other.items_->Clone();
  highlighted_ = other.highlighted_;
  allChecked_ = other.allChecked_;
}

std::shared_ptr<DDItem> DDWriteAsOne::CloneItemImpl() const { return Copy(); }
std::shared_ptr<DDWriteAsOne> DDWriteAsOne::Copy() const { return std::shared_ptr<DDWriteAsOne>(new DDWriteAsOne(*this)); }
// The cast is unchecked: other must be a DDWriteAsOne.
void DDWriteAsOne::TakeOverContent(const DDItem& other) { CopyContent(static_cast<const DDWriteAsOne&>(other)); }

// The caller's list is kept, not cloned. Replacing nullptr here lets the other methods use items_
// without a test.
void DDWriteAsOne::SetItems(std::shared_ptr<DDWriteAsOneItemList> list) {
  items_ = list ? std::move(list) : std::make_shared<DDWriteAsOneItemList>();
}

bool DDWriteAsOne::IsEqual(const DDItem& other) const {
  const auto* w = dynamic_cast<const DDWriteAsOne*>(&other);
  // The test of w must come first, since the later terms read through it.
  return w && BaseEquals(other) && highlighted_ == w->highlighted_ && allChecked_ == w->allChecked_ &&
         items_->IsEqual(*w->items_);
}

std::string DDWriteAsOne::TraceText(std::int32_t level) const {
  std::string text = Cat("WaO:", NameText());
  if (level >= 1) text += Cat(" Items=", std::to_string(items_->Count()));
  return text;
}

}  // namespace qv
