/*
 * Builds a clone by letting an empty list take over this list's entries.
 */
#include "platform/fieldtypes/DDBitEnumValueList.h"

namespace qv {

std::shared_ptr<DDBitEnumValueList> DDBitEnumValueList::Clone() const {
  auto copy = std::make_shared<DDBitEnumValueList>();
  copy->CloneEntriesFrom(*this);
  return copy;
}

}  // namespace qv
