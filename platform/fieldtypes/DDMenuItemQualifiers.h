#pragma once
// DDMenuItemQualifiers: the qualifier flags of a menu entry by DDMenuItemQualifier code (0 display value, 1 read-only; 16 codes), all false on a new entry.

#include <memory>

#include "platform/fieldtypes/DDFlagList.h"

namespace qv {

class DDMenuItemQualifiers : public DDFlagList {
public:
  static constexpr std::int32_t kCount = 16;
  DDMenuItemQualifiers() noexcept : DDFlagList(kCount) {}
  std::shared_ptr<DDMenuItemQualifiers> Clone() const { return std::make_shared<DDMenuItemQualifiers>(*this); }
};

}  // namespace qv
