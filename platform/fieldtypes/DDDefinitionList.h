#pragma once
// DDDefinitionList: an ordered list of definitions, appended to at the end (the update and watch
// lists of relations, a variable's relation sources). Positions count from 1; copies share the
// definitions.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/fieldtypes/DDDefinitionListBase.h"

namespace qv {

class DDDefinitionList : public DDDefinitionListBase {
public:
  void Add(std::shared_ptr<DDDefinition> definition) { InsertAt(std::move(definition), 0, 0); }
  // True when a definition naming the same item (DDDefinition::Compare) is in the list.
  bool Contains(const std::shared_ptr<DDDefinition>& definition) const { return IndexOf(definition) > 0; }
  // The position (from 1) of the first definition naming the same item; 0 when none.
  std::int32_t IndexOf(const std::shared_ptr<DDDefinition>& definition) const {
    return FindFrom(definition, 1);
  }
  // Removes every definition naming the same item; true when one was removed.
  bool Remove(const std::shared_ptr<DDDefinition>& definition) { return RemoveMatching(definition) > 0; }
  using DDList::Remove;  // by position

  std::shared_ptr<DDDefinitionList> Copy() const;
  std::shared_ptr<DDDefinitionList> Clone() const { return Copy(); }
  bool IsEqual(const DDDefinitionList& other) const { return SameDefinitions(other); }
  std::string TraceText(std::int32_t level) const { return LabelledTrace("Defs", level); }
};

}  // namespace qv
