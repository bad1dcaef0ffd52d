#include "platform/fieldtypes/DDEnumValueList.h"

namespace qv {

std::shared_ptr<DDEnumValueList> DDEnumValueList::Clone() const {
  auto copy = std::make_shared<DDEnumValueList>();
  copy->CloneEntriesFrom(*this);
  return copy;
}

}  // namespace qv
