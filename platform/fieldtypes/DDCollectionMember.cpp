/*
 * Compares two members by exact texts, leaving the match of their definitions to
 * DDDefinition::Same.
 */
#include "platform/fieldtypes/DDCollectionMember.h"

#include "platform/fieldtypes/DDDefinition.h"

namespace qv {

bool DDCollectionMember::IsEqual(const DDCollectionMember& other) const {
  return name_ == other.name_ && DDDefinition::Same(definition_, other.definition_) &&
         description_ == other.description_ && help_ == other.help_;
}

}  // namespace qv
