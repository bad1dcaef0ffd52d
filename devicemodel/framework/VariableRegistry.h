#pragma once
// The device's 435 DD variables: their ordered table, their registration in the parameter
// database and the dispatch of attribute requests by exact name.

#include <span>
#include <string>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"

namespace qv {

// The variable names in registration order.
std::span<const char* const> VariableTable();

// Registers every variable (kind 0) in table order; the two lists are neither read nor changed.
void RegisterVariables(const IDDComponentsPtr& ComponentModel, const DDItemListPtr& CommandList,
                       const DDItemListPtr& RelationList);
// Registers one variable: a new DDVariable carrying only its definition.
void RegisterVariable(const IDDComponentsPtr& ComponentModel, const std::string& Name);
// Runs the attribute procedure of the variable of exactly that name and stores its result in Obj;
// any other name leaves Obj as it came. Returns Obj.
DDVariablePtr DispatchVarAttrs(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                               const std::string& Name, DDVariablePtr& Obj);

}  // namespace qv
