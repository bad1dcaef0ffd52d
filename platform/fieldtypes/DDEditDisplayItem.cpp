#include "platform/fieldtypes/DDEditDisplayItem.h"

#include "platform/fieldtypes/DDDefinition.h"

namespace qv {

bool DDEditDisplayItem::IsEqual(const DDEditDisplayItem& other) const {
  return DDDefinition::Same(definition_, other.definition_);
}

}  // namespace qv
