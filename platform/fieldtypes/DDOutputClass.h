#pragma once
// DDOutputClass: one output class of a bit-enumeration value: a kind code (0 to 3) and two
// Boolean items, Item(0) and Item(1). Kept as set; nothing in the system interprets them.

#include <cstdint>
#include <memory>

#include "platform/automation/Object.h"

namespace qv {

class DDOutputClass : public Object {
public:
  std::int32_t Kind() const noexcept { return kind_; }
  void SetKind(std::int32_t kind) noexcept { kind_ = kind; }
  // Index 0 or 1; any other raises Subscript out of range (9).
  bool Item(std::int32_t index) const;
  void SetItem(std::int32_t index, bool value);

  std::shared_ptr<DDOutputClass> Clone() const { return std::make_shared<DDOutputClass>(*this); }
  bool IsEqual(const DDOutputClass& other) const noexcept {
    return kind_ == other.kind_ && items_[0] == other.items_[0] && items_[1] == other.items_[1];
  }

private:
  std::int32_t kind_ = 0;
  bool items_[2] = {false, false};
};

}  // namespace qv
