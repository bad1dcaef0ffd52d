#include "platform/fieldtypes/DDEnumValueList.h"

#include <algorithm>

#include "platform/com/errors/ComError.h"

namespace qv {

std::int32_t DDEnumValueList::IndexOf(std::int32_t key) const {
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    if (keys_[i] == key) return static_cast<std::int32_t>(i);
  }
  return -1;
}

void DDEnumValueList::Add(std::int32_t key, std::shared_ptr<DDEnumValue> entry) {
  if (!entry) RaiseVbError(VbErrorCode::ObjectNotSet);
  const auto index = IndexOf(key);
  if (index >= 0) {
    items_[static_cast<std::size_t>(index)] = std::move(entry);
    return;
  }
  items_.push_back(std::move(entry));
  keys_.push_back(key);
}

void DDEnumValueList::Insert(std::int32_t position, std::int32_t key, std::shared_ptr<DDEnumValue> entry) {
  if (!entry) RaiseVbError(VbErrorCode::ObjectNotSet);
  if (position < 1) RaiseVbError(VbErrorCode::InvalidProcedureCall);
  RemoveByValue(key);
  const auto index = std::min<std::size_t>(static_cast<std::size_t>(position - 1), items_.size());
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::move(entry));
  keys_.insert(keys_.begin() + static_cast<std::ptrdiff_t>(index), key);
}

const std::shared_ptr<DDEnumValue>& DDEnumValueList::ItemByValue(std::int32_t key) const {
  const auto index = IndexOf(key);
  if (index < 0) RaiseVbError(VbErrorCode::InvalidProcedureCall);
  return items_[static_cast<std::size_t>(index)];
}

std::shared_ptr<DDEnumValue> DDEnumValueList::Find(std::int32_t key) const {
  const auto index = IndexOf(key);
  return index < 0 ? nullptr : items_[static_cast<std::size_t>(index)];
}

std::int32_t DDEnumValueList::KeyAt(std::int32_t position) const {
  CheckPosition(position, Count());
  return keys_[static_cast<std::size_t>(position - 1)];
}

void DDEnumValueList::RemoveByValue(std::int32_t key) {
  const auto index = IndexOf(key);
  if (index < 0) return;
  items_.erase(items_.begin() + index);
  keys_.erase(keys_.begin() + index);
}

std::shared_ptr<DDEnumValueList> DDEnumValueList::Clone() const {
  auto copy = std::make_shared<DDEnumValueList>();
  copy->CloneItemsFrom(*this);
  copy->keys_ = keys_;
  return copy;
}

bool DDEnumValueList::IsEqual(const DDEnumValueList& other) const {
  if (keys_ != other.keys_) return false;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (!items_[i]->IsEqual(*other.items_[i])) return false;
  }
  return true;
}

}  // namespace qv
