/*
 * Adds, clones and compares ordered item lists; Add refuses null before it hands the item to
 * InsertAt.
 */
#include "platform/fieldtypes/DDWriteAsOneItemList.h"

#include "platform/com/errors/ComError.h"

namespace qv {

void DDWriteAsOneItemList::Add(std::shared_ptr<DDWriteAsOneItem> item, std::int32_t before, std::int32_t after) {
  if (!item) RaiseVbError(VbErrorCode::ObjectNotSet);
  InsertAt(std::move(item), before, after);
}

std::shared_ptr<DDWriteAsOneItemList> DDWriteAsOneItemList::Clone() const {
  auto copy = std::make_shared<DDWriteAsOneItemList>();
  copy->CloneItemsFrom(*this);
  return copy;
}

bool DDWriteAsOneItemList::IsEqual(const DDWriteAsOneItemList& other) const {
  // Needed before the loop, which indexes other.items_ by this list's length. The same items in
  // another order are unequal.
  if (Count() != other.Count()) return false;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (!items_[i]->IsEqual(*other.items_[i])) return false;
  }
  return true;
}

}  // namespace qv
