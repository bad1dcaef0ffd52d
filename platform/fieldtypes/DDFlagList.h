#pragma once
// DDFlagList: a fixed number of Boolean flags addressed by index from 0, the common part of the
// class-flag, method-class-flag, status-class and menu-qualifier lists. An index outside
// 0..Count-1 raises Subscript out of range (9).

#include <cstdint>

#include "platform/automation/Object.h"

namespace qv {

class DDFlagList : public Object {
public:
  std::int32_t Count() const noexcept { return count_; }
  bool Item(std::int32_t index) const;
  void SetItem(std::int32_t index, bool value);
  // All flags false.
  void Clear() noexcept { bits_ = 0; }
  // The flags as bits (bit i = flag i).
  std::uint32_t Bits() const noexcept { return bits_; }
  bool SameFlags(const DDFlagList& other) const noexcept { return count_ == other.count_ && bits_ == other.bits_; }

protected:
  explicit DDFlagList(std::int32_t count) noexcept : count_(count) {}
  DDFlagList(const DDFlagList&) = default;
  DDFlagList& operator=(const DDFlagList&) = default;

private:
  std::int32_t count_;
  std::uint32_t bits_ = 0;
};

}  // namespace qv
