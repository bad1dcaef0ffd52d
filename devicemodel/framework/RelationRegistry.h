#pragma once
// The device's 23 unit and refresh relations: their ordered table, their registration in the
// parameter database and the kernel's relation list, and the dispatch by exact name, each
// dispatcher knowing only the relations of its own kind.

#include <span>
#include <string>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"

namespace qv {

struct RelationRow {
  const char* name;
  int kind;  // 6 unit relation, 5 refresh relation
};

// The relations in registration order, unit and refresh relations interleaved.
std::span<const RelationRow> RelationTable();

// Registers every relation in table order and appends each definition to RelationList.
void RegisterRelations(const IDDComponentsPtr& ComponentModel, const DDItemListPtr& CommandList,
    const DDItemListPtr& RelationList);
// Run the procedure of the relation of exactly that name and of the dispatcher's kind, storing
// its result in Obj; any other name leaves Obj as it came. Return Obj.
DDUnitRelationPtr DispatchUnitRelation(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                       const std::string& Name, DDUnitRelationPtr& Obj);
DDRefreshRelationPtr DispatchRefreshRelation(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                             const std::string& Name, DDRefreshRelationPtr& Obj);

}  // namespace qv
