#pragma once
// DDKeyedList<T>: a DDList whose entries are each kept under a number key, in the order of adding
// (positions from 1). Adding under a key that is present replaces that entry in its place. The
// enumeration lists name the key-based lookup and removal after their key (value, mask).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/com/errors/ComError.h"
#include "platform/fieldtypes/DDList.h"

namespace qv {

template <class T>
class DDKeyedList : public DDList<T> {
public:
  // Adds entry under key; an entry already under key is replaced in its place. nullptr raises 91.
  void Add(std::int32_t key, std::shared_ptr<T> entry) {
    if (!entry) RaiseVbError(VbErrorCode::ObjectNotSet);
    const auto index = IndexOf(key);
    if (index >= 0) {
      this->items_[static_cast<std::size_t>(index)] = std::move(entry);
      return;
    }
    this->items_.push_back(std::move(entry));
    keys_.push_back(key);
  }

  // Adds entry under key at a position from 1 (beyond the end appends); an entry already under
  // key is removed first.
  void Insert(std::int32_t position, std::int32_t key, std::shared_ptr<T> entry) {
    if (!entry) RaiseVbError(VbErrorCode::ObjectNotSet);
    if (position < 1) RaiseVbError(VbErrorCode::InvalidProcedureCall);
    RemoveKey(key);
    auto& items = this->items_;
    const auto index = std::min<std::size_t>(static_cast<std::size_t>(position - 1), items.size());
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(index), std::move(entry));
    keys_.insert(keys_.begin() + static_cast<std::ptrdiff_t>(index), key);
  }

  // The entry under key, or nullptr.
  std::shared_ptr<T> Find(std::int32_t key) const {
    const auto index = IndexOf(key);
    return index < 0 ? nullptr : this->items_[static_cast<std::size_t>(index)];
  }
  bool Contains(std::int32_t key) const { return IndexOf(key) >= 0; }

  // The key of the entry at a position from 1.
  std::int32_t KeyAt(std::int32_t position) const {
    CheckPosition(position, this->Count());
    return keys_[static_cast<std::size_t>(position - 1)];
  }

  void Clear() noexcept {
    DDList<T>::Clear();
    keys_.clear();
  }

protected:
  // The entry under key; Invalid procedure call (5) when there is none.
  const std::shared_ptr<T>& ItemByKey(std::int32_t key) const {
    const auto index = IndexOf(key);
    if (index < 0) RaiseVbError(VbErrorCode::InvalidProcedureCall);
    return this->items_[static_cast<std::size_t>(index)];
  }

  // Removes the entry under key, if any.
  void RemoveKey(std::int32_t key) {
    const auto index = IndexOf(key);
    if (index < 0) return;
    this->items_.erase(this->items_.begin() + index);
    keys_.erase(keys_.begin() + index);
  }

  // Deep copies of other's entries under the same keys, replacing this list's content.
  void CloneEntriesFrom(const DDKeyedList& other) {
    this->CloneItemsFrom(other);
    keys_ = other.keys_;
  }

  // Same keys in the same order, each with an equal entry (T::IsEqual).
  bool SameEntries(const DDKeyedList& other) const {
    if (keys_ != other.keys_) return false;
    for (std::size_t i = 0; i < this->items_.size(); ++i) {
      const auto& mine = this->items_[i];
      const auto& theirs = other.items_[i];
      if (mine != theirs && !mine->IsEqual(*theirs)) return false;
    }
    return true;
  }

private:
  std::int32_t IndexOf(std::int32_t key) const {
    const auto found = std::find(keys_.begin(), keys_.end(), key);
    return found == keys_.end() ? -1 : static_cast<std::int32_t>(found - keys_.begin());
  }

  std::vector<std::int32_t> keys_;  // parallel to items_
};

}  // namespace qv
