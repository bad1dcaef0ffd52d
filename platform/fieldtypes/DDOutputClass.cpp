#include "platform/fieldtypes/DDOutputClass.h"

#include "platform/fieldtypes/FieldTypesUtil.h"

namespace qv {

bool DDOutputClass::Item(std::int32_t index) const {
  CheckIndex(index, 2);
  return items_[index];
}

void DDOutputClass::SetItem(std::int32_t index, bool value) {
  CheckIndex(index, 2);
  items_[index] = value;
}

}  // namespace qv
