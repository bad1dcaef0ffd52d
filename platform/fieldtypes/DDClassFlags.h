#pragma once
// DDClassFlags: the 13 class flags (index 0 to 12, named by DDClassFlag) of a DD variable, all false
// on a new list. Dynamic marks a dynamic variable, Local a variable local to the DTM.

#include <memory>

#include "platform/fieldtypes/DDFlagList.h"

namespace qv {

class DDClassFlags : public DDFlagList {
public:
  static constexpr std::int32_t kCount = 13;
  DDClassFlags() noexcept : DDFlagList(kCount) {}
  std::shared_ptr<DDClassFlags> Clone() const { return std::make_shared<DDClassFlags>(*this); }
};

}  // namespace qv
