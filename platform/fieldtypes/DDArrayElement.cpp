/*
 * Elements are equal when index, description and help match and DDDefinition::Same accepts their
 * definitions.
 */
#include "platform/fieldtypes/DDArrayElement.h"

#include "platform/fieldtypes/DDDefinition.h"

namespace qv {

bool DDArrayElement::IsEqual(const DDArrayElement& other) const {
  return index_ == other.index_ && DDDefinition::Same(definition_, other.definition_) &&
         description_ == other.description_ && help_ == other.help_;
}

}  // namespace qv
