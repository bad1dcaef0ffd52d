#pragma once
// The device's 98 DD methods: their ordered table, their registration, and the dispatch of
// attribute requests and method runs by exact name.

#include <span>
#include <string>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"

namespace qv {

// The method names in registration order.
std::span<const char* const> MethodTable();

// Registers every method (kind 4) in table order; the two lists are neither read nor changed.
void RegisterMethods(const IDDComponentsPtr& ComponentModel, const DDItemListPtr& CommandList,
    const DDItemListPtr& RelationList);
// Runs the attribute procedure of the method of exactly that name and stores its result in Obj;
// any other name leaves Obj as it came. Returns Obj.
DDMethodPtr DispatchMethodAttrs(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                const std::string& Name, DDMethodPtr& Obj);
// Runs the body of the method of exactly that name in the context entry Obj; any other name runs
// nothing. Also called by running bodies for their abort methods, with InAbort true.
void DispatchMethodBody(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, const std::string& Name,
                        DDObjectPtr& Obj, bool& InAbort);

}  // namespace qv
