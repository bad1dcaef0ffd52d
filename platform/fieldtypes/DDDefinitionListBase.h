#pragma once
// DDDefinitionListBase: what the ordered lists of definitions (DDItemList, DDDefinitionList)
// share: finding and removing by the item a definition names (DDDefinition::Compare), equality
// and the trace text. Positions count from 1.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDList.h"

namespace qv {

class DDDefinitionListBase : public DDList<DDDefinition> {
protected:
  // The position (from 1) of the first definition at or after `start` that names the same item;
  // 0 when there is none or definition is nullptr. A start below 1 counts from 1.
  std::int32_t FindFrom(const std::shared_ptr<DDDefinition>& definition, std::int32_t start) const;
  // Removes every definition that names the same item; returns how many were removed.
  std::int32_t RemoveMatching(const std::shared_ptr<DDDefinition>& definition);
  // Same length, and at each position definitions that are the same (DDDefinition::Same).
  bool SameDefinitions(const DDDefinitionListBase& other) const;
  // "<label>(n)"; level 1 and above adds the names.
  std::string LabelledTrace(std::string_view label, std::int32_t level) const;
};

}  // namespace qv
