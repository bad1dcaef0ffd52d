#pragma once
// DDMethodClassFlags: the 11 class flags (index 0 to 10) of a DD method, all false on a new list.

#include <memory>

#include "platform/fieldtypes/DDFlagList.h"

namespace qv {

class DDMethodClassFlags : public DDFlagList {
public:
  static constexpr std::int32_t kCount = 11;
  DDMethodClassFlags() noexcept : DDFlagList(kCount) {}
  std::shared_ptr<DDMethodClassFlags> Clone() const { return std::make_shared<DDMethodClassFlags>(*this); }
};

}  // namespace qv
