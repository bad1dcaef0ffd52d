/*
 * Guards insertion and copies, compares and traces the items in message order. Since Add refuses
 * nullptr, the loops can call into the items directly.
 */
#include "platform/fieldtypes/DDDataItemList.h"

#include "platform/fieldtypes/FieldTypesUtil.h"

#include "platform/com/errors/ComError.h"

namespace qv {

void DDDataItemList::Add(std::shared_ptr<DDDataItem> item, std::int32_t before, std::int32_t after) {
  if (!item) RaiseVbError(VbErrorCode::ObjectNotSet);
  InsertAt(std::move(item), before, after);
}

std::shared_ptr<DDDataItemList> DDDataItemList::Clone() const {
  auto copy = std::make_shared<DDDataItemList>();
  copy->CloneItemsFrom(*this);
  return copy;
}

bool DDDataItemList::IsEqual(const DDDataItemList& other) const {
  // Lists of different length are unequal at once, which also keeps the index valid for other.
  if (Count() != other.Count()) return false;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (!items_[i]->IsEqual(*other.items_[i])) return false;
  }
  return true;
}

std::string DDDataItemList::TraceText(std::int32_t level) const {
  std::string text = Cat("Items(", std::to_string(items_.size()), ")");
  if (level >= 1 && !items_.empty()) {
    text += ":";
    // Items are traced one level lower: level 1 gives "Items(2):Var:A,Var:B", and masks and
    // qualifiers appear from level 2. An empty list stays "Items(0)".
    for (std::size_t i = 0; i < items_.size(); ++i) text += Cat(i ? "," : "", items_[i]->TraceText(level - 1));
  }
  return text;
}

}  // namespace qv
