#include "platform/fieldtypes/DDBitEnumValueList.h"

#include <algorithm>

#include "platform/com/errors/ComError.h"

namespace qv {

std::int32_t DDBitEnumValueList::IndexOf(std::int32_t key) const {
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    if (keys_[i] == key) return static_cast<std::int32_t>(i);
  }
  return -1;
}

void DDBitEnumValueList::Add(std::int32_t key, std::shared_ptr<DDBitEnumValue> entry) {
  if (!entry) RaiseVbError(VbErrorCode::ObjectNotSet);
  const auto index = IndexOf(key);
  if (index >= 0) {
    items_[static_cast<std::size_t>(index)] = std::move(entry);
    return;
  }
  items_.push_back(std::move(entry));
  keys_.push_back(key);
}

void DDBitEnumValueList::Insert(std::int32_t position, std::int32_t key, std::shared_ptr<DDBitEnumValue> entry) {
  if (!entry) RaiseVbError(VbErrorCode::ObjectNotSet);
  if (position < 1) RaiseVbError(VbErrorCode::InvalidProcedureCall);
  RemoveByMask(key);
  const auto index = std::min<std::size_t>(static_cast<std::size_t>(position - 1), items_.size());
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::move(entry));
  keys_.insert(keys_.begin() + static_cast<std::ptrdiff_t>(index), key);
}

const std::shared_ptr<DDBitEnumValue>& DDBitEnumValueList::ItemByMask(std::int32_t key) const {
  const auto index = IndexOf(key);
  if (index < 0) RaiseVbError(VbErrorCode::InvalidProcedureCall);
  return items_[static_cast<std::size_t>(index)];
}

std::shared_ptr<DDBitEnumValue> DDBitEnumValueList::Find(std::int32_t key) const {
  const auto index = IndexOf(key);
  return index < 0 ? nullptr : items_[static_cast<std::size_t>(index)];
}

std::int32_t DDBitEnumValueList::KeyAt(std::int32_t position) const {
  CheckPosition(position, Count());
  return keys_[static_cast<std::size_t>(position - 1)];
}

void DDBitEnumValueList::RemoveByMask(std::int32_t key) {
  const auto index = IndexOf(key);
  if (index < 0) return;
  items_.erase(items_.begin() + index);
  keys_.erase(keys_.begin() + index);
}

std::shared_ptr<DDBitEnumValueList> DDBitEnumValueList::Clone() const {
  auto copy = std::make_shared<DDBitEnumValueList>();
  copy->CloneItemsFrom(*this);
  copy->keys_ = keys_;
  return copy;
}

bool DDBitEnumValueList::IsEqual(const DDBitEnumValueList& other) const {
  if (keys_ != other.keys_) return false;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (!items_[i]->IsEqual(*other.items_[i])) return false;
  }
  return true;
}

}  // namespace qv
