#pragma once
// DDItemList: an ordered list of definitions (the kernel's command and relation lists, action
// lists of methods, the abort-method list). Positions count from 1. Copies share the definitions.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/fieldtypes/DDDefinitionListBase.h"

namespace qv {

class DDItemList : public DDDefinitionListBase {
public:
  // Inserts before position `before` (1 or more), else after position `after`, else appends;
  // positions beyond the end append. Add(def, 0, 0) appends, Add(def, 1, 0) puts it first.
  void Add(std::shared_ptr<DDDefinition> definition, std::int32_t before = 0, std::int32_t after = 0) {
    InsertAt(std::move(definition), before, after);
  }
  // The position (from 1) of the first definition at or after `start` that names the same item
  // (DDDefinition::Compare); 0 when there is none. A start below 1 counts from 1.
  std::int32_t Find(const std::shared_ptr<DDDefinition>& definition, std::int32_t start = 1) const {
    return FindFrom(definition, start);
  }
  bool Contains(const std::shared_ptr<DDDefinition>& definition) const { return Find(definition) > 0; }
  // Removes every definition that names the same item; returns how many were removed.
  std::int32_t RemoveAll(const std::shared_ptr<DDDefinition>& definition) {
    return RemoveMatching(definition);
  }

  // A new list with the same definitions in the same order.
  std::shared_ptr<DDItemList> Copy() const;
  std::shared_ptr<DDItemList> Clone() const { return Copy(); }
  bool IsEqual(const DDItemList& other) const { return SameDefinitions(other); }
  // "Items(n)"; level 1 and above adds the names.
  std::string TraceText(std::int32_t level) const { return LabelledTrace("Items", level); }
};

}  // namespace qv
