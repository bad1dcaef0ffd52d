#pragma once
// DDList<T>: the ordered list of objects that the item library's list classes share. Positions
// count from 1 (Item, Remove, the before/after arguments of InsertAt); begin()/end() walk the
// list in its order.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/automation/Object.h"
#include "platform/com/errors/ComError.h"
#include "platform/fieldtypes/FieldTypesUtil.h"

namespace qv {

template <class T>
class DDList : public Object {
public:
  using Ptr = std::shared_ptr<T>;
  using const_iterator = typename std::vector<Ptr>::const_iterator;

  std::int32_t Count() const noexcept { return static_cast<std::int32_t>(items_.size()); }
  bool Empty() const noexcept { return items_.empty(); }

  // The object at a position from 1; Subscript out of range (9) outside 1..Count.
  const Ptr& Item(std::int32_t position) const {
    CheckPosition(position, Count());
    return items_[static_cast<std::size_t>(position - 1)];
  }

  // Removes the object at a position from 1; Subscript out of range (9) outside 1..Count.
  void Remove(std::int32_t position) {
    CheckPosition(position, Count());
    items_.erase(items_.begin() + (position - 1));
  }

  void Clear() noexcept { items_.clear(); }

  const std::vector<Ptr>& Items() const noexcept { return items_; }
  const_iterator begin() const noexcept { return items_.begin(); }
  const_iterator end() const noexcept { return items_.end(); }

protected:
  // Inserts before position `before` when it is 1 or more, else after position `after` when it
  // is 1 or more, else at the end. A position beyond the end appends; a negative one raises
  // Invalid procedure call (5).
  void InsertAt(Ptr item, std::int32_t before, std::int32_t after) {
    if (before < 0 || after < 0) RaiseVbError(VbErrorCode::InvalidProcedureCall);
    const auto count = Count();
    std::int32_t index = count;  // 0-based insertion index
    if (before > 0) {
      index = before <= count ? before - 1 : count;
    } else if (after > 0) {
      index = after <= count ? after : count;
    }
    items_.insert(items_.begin() + index, std::move(item));
  }

  // Deep copies of other's objects (each through its Clone()), replacing this list's content.
  void CloneItemsFrom(const DDList& other) {
    if (&other == this) return;
    std::vector<Ptr> copies;
    copies.reserve(other.items_.size());
    for (const auto& item : other.items_) copies.push_back(item ? item->Clone() : nullptr);
    items_ = std::move(copies);
  }

  std::vector<Ptr> items_;
};

}  // namespace qv
