/*
 * Guards insertion, looks elements up by their own index, and copies and compares lists in
 * position order. The loops use the elements of items_ without a null test, which is why Add turns
 * nullptr away first.
 */
#include "platform/fieldtypes/DDArrayElementList.h"

#include "platform/com/errors/ComError.h"

namespace qv {

void DDArrayElementList::Add(std::shared_ptr<DDArrayElement> element, std::int32_t before, std::int32_t after) {
  if (!element) RaiseVbError(VbErrorCode::ObjectNotSet);
  InsertAt(std::move(element), before, after);
}

std::shared_ptr<DDArrayElement> DDArrayElementList::FindByIndex(std::int32_t index) const {
  for (const auto& element : items_) {
    // Linear search on the element's index, not its position: with indexes 5, 2, 5, asking for 5
    // gives the first element.
    if (element->Index() == index) return element;
  }
  return nullptr;
}

std::shared_ptr<DDArrayElementList> DDArrayElementList::Clone() const {
  auto copy = std::make_shared<DDArrayElementList>();
  copy->CloneItemsFrom(*this);
  return copy;
}

bool DDArrayElementList::IsEqual(const DDArrayElementList& other) const {
  // Equal counts keep the pairwise loop inside both lists; the same elements in another order
  // compare unequal.
  if (Count() != other.Count()) return false;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (!items_[i]->IsEqual(*other.items_[i])) return false;
  }
  return true;
}

}  // namespace qv
