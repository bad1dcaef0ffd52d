#pragma once
// DDClassFlags: the 13 class flags (index 0 to 12) of a DD variable, all false on a new list. Flag 9 marks a dynamic variable, flag 12 a variable local to the DTM (DDClassFlag).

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
