#pragma once
// The device's 12 DD arrays: their ordered table, their registration and the dispatch of
// attribute requests by exact name.

#include <span>
#include <string>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"

namespace qv {

// The array names in registration order.
std::span<const char* const> ArrayTable();

// Registers every array (kind 8) in table order; the two lists are neither read nor changed.
void RegisterArrays(const IDDComponentsPtr& ComponentModel, const DDItemListPtr& CommandList,
    const DDItemListPtr& RelationList);
// Runs the procedure of the array of exactly that name and stores its result in Obj; any other
// name leaves Obj as it came. Returns Obj.
DDArrayPtr DispatchArrayAttrs(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                              const std::string& Name, DDArrayPtr& Obj);

}  // namespace qv
