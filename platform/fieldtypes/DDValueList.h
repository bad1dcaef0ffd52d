#pragma once
// DDValueList: an ordered list of values (Variants), positions from 1: the valid indexes of an
// index type, and the values the database reads for a data-item list.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/automation/Object.h"
#include "platform/automation/Variant.h"

namespace qv {

class DDValueList : public Object {
public:
  std::int32_t Count() const noexcept { return static_cast<std::int32_t>(values_.size()); }
  bool Empty() const noexcept { return values_.empty(); }
  // Inserts before position `before` (1 or more), else after position `after`, else appends;
  // positions beyond the end append; negative ones raise Invalid procedure call (5).
  void Add(Variant value, std::int32_t before = 0, std::int32_t after = 0);
  // The value at a position from 1; Subscript out of range (9) outside 1..Count.
  const Variant& Item(std::int32_t position) const;
  void SetItem(std::int32_t position, Variant value);
  void Remove(std::int32_t position);
  void Clear() noexcept { values_.clear(); }
  // True when a value equal as a value is in the list.
  bool Contains(const Variant& value) const;

  const std::vector<Variant>& Values() const noexcept { return values_; }
  std::vector<Variant>::const_iterator begin() const noexcept { return values_.begin(); }
  std::vector<Variant>::const_iterator end() const noexcept { return values_.end(); }

  std::shared_ptr<DDValueList> Clone() const { return std::make_shared<DDValueList>(*this); }
  bool IsEqual(const DDValueList& other) const;
  std::string TraceText(std::int32_t level) const;

private:
  std::vector<Variant> values_;
};

}  // namespace qv
