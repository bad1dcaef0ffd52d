#include "platform/fieldtypes/DDMenuItemList.h"

#include "platform/com/errors/ComError.h"

namespace qv {

void DDMenuItemList::Add(std::shared_ptr<DDMenuItem> item, std::int32_t before, std::int32_t after) {
  if (!item) RaiseVbError(VbErrorCode::ObjectNotSet);
  InsertAt(std::move(item), before, after);
}

std::shared_ptr<DDMenuItemList> DDMenuItemList::Clone() const {
  auto copy = std::make_shared<DDMenuItemList>();
  copy->CloneItemsFrom(*this);
  return copy;
}

bool DDMenuItemList::IsEqual(const DDMenuItemList& other) const {
  if (Count() != other.Count()) return false;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (!items_[i]->IsEqual(*other.items_[i])) return false;
  }
  return true;
}

}  // namespace qv
