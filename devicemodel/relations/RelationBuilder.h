#pragma once
// The generic builders of the unit-relation, refresh-relation, array and collection procedures.
// Each item is a row of data; every run sets new lists, so computing an item again yields the
// same lists, never longer ones. References are resolved at every run; one that yields nothing is
// reported and its entry left out (relations) or kept without a definition (collections).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "devicemodel/framework/ItemReference.h"
#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"

namespace qv {

// A variable named directly, or reached through a reference.
struct VariableSpec {
  std::string name;
  std::optional<ItemReference> reference;
};
VariableSpec V(std::string name);
VariableSpec V(ItemReference reference);

struct UnitRelationSpec {
  VariableSpec unitVariable;
  std::vector<VariableSpec> updateList;
};

// Built in this order: the update list first, then the watch list.
struct RefreshRelationSpec {
  std::vector<VariableSpec> updateList;
  std::vector<VariableSpec> watchList;
};

struct ArrayElementSpec {
  std::int16_t index = 0;
  std::string name;
  std::int32_t kind = 0;
  const char* description = "";
  const char* help = "";
};

struct ArraySpec {
  const char* label = nullptr;  // nullptr: not set
  const char* help = nullptr;   // nullptr: not set
  std::vector<ArrayElementSpec> elements;
};

struct CollectionMemberSpec {
  std::string member;
  std::string name;  // the item named directly; empty for a reference
  std::int32_t kind = 0;
  std::optional<ItemReference> reference;
  const char* description = "";
  const char* help = "";
};
CollectionMemberSpec Member(std::string member, std::string name, std::int32_t kind = 0);
CollectionMemberSpec Member(std::string member, ItemReference reference);

struct CollectionSpec {
  const char* label = nullptr;  // nullptr: not set
  const char* help = nullptr;   // nullptr: not set
  std::vector<CollectionMemberSpec> members;
};

DDUnitRelationPtr BuildUnitRelation(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                    DDUnitRelationPtr& Obj, const UnitRelationSpec& spec);
DDRefreshRelationPtr BuildRefreshRelation(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                          DDRefreshRelationPtr& Obj, const RefreshRelationSpec& spec);
DDArrayPtr BuildArray(DDArrayPtr& Obj, const ArraySpec& spec);
DDCollectionPtr BuildCollection(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                DDCollectionPtr& Obj, const CollectionSpec& spec);

}  // namespace qv
