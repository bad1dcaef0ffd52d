#include "platform/fieldtypes/DDTransactionList.h"

#include "platform/com/errors/ComError.h"

namespace qv {

void DDTransactionList::Add(std::shared_ptr<DDTransaction> transaction) {
  if (!transaction) RaiseVbError(VbErrorCode::ObjectNotSet);
  for (auto& item : items_) {
    if (item->Number() == transaction->Number()) {
      item = std::move(transaction);
      return;
    }
  }
  items_.push_back(std::move(transaction));
}

std::shared_ptr<DDTransaction> DDTransactionList::Find(std::int32_t number) const {
  for (const auto& item : items_) {
    if (item->Number() == number) return item;
  }
  return nullptr;
}

std::shared_ptr<DDTransactionList> DDTransactionList::Clone() const {
  auto copy = std::make_shared<DDTransactionList>();
  copy->CloneItemsFrom(*this);
  return copy;
}

bool DDTransactionList::IsEqual(const DDTransactionList& other) const {
  if (Count() != other.Count()) return false;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (!items_[i]->IsEqual(*other.items_[i])) return false;
  }
  return true;
}

}  // namespace qv
