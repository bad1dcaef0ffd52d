#include "platform/fieldtypes/DDResponseCodeList.h"

#include "platform/com/errors/ComError.h"

namespace qv {

void DDResponseCodeList::Add(std::shared_ptr<DDResponseCode> code) {
  if (!code) RaiseVbError(VbErrorCode::ObjectNotSet);
  for (auto& item : items_) {
    if (item->Value() == code->Value()) {
      item = std::move(code);
      return;
    }
  }
  items_.push_back(std::move(code));
}

std::shared_ptr<DDResponseCode> DDResponseCodeList::Find(std::int32_t value) const {
  for (const auto& item : items_) {
    if (item->Value() == value) return item;
  }
  return nullptr;
}

std::shared_ptr<DDResponseCodeList> DDResponseCodeList::Clone() const {
  auto copy = std::make_shared<DDResponseCodeList>();
  copy->CloneItemsFrom(*this);
  return copy;
}

bool DDResponseCodeList::IsEqual(const DDResponseCodeList& other) const {
  if (Count() != other.Count()) return false;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (!items_[i]->IsEqual(*other.items_[i])) return false;
  }
  return true;
}

}  // namespace qv
