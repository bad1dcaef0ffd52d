#include "platform/fieldtypes/DDFlagList.h"

#include "platform/fieldtypes/FieldTypesUtil.h"

namespace qv {

bool DDFlagList::Item(std::int32_t index) const {
  CheckIndex(index, count_);
  return (bits_ >> index) & 1u;
}

void DDFlagList::SetItem(std::int32_t index, bool value) {
  CheckIndex(index, count_);
  const std::uint32_t bit = 1u << index;
  bits_ = value ? (bits_ | bit) : (bits_ & ~bit);
}

}  // namespace qv
