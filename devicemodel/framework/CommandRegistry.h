#pragma once
// The device's 100 HART commands: their ordered table, their registration in the parameter
// database and the kernel's command list, and the dispatch of attribute requests by exact name.

#include <span>
#include <string>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"

namespace qv {

// The command names in registration order.
std::span<const char* const> CommandTable();

// Registers every command (kind 1) in table order and appends each definition to CommandList.
void RegisterCommands(const IDDComponentsPtr& ComponentModel, const DDItemListPtr& CommandList,
    const DDItemListPtr& RelationList);
// Runs the attribute procedure of the command of exactly that name and stores its result in Obj;
// any other name leaves Obj as it came. Returns Obj.
DDCommandPtr DispatchCmdAttrs(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                              const std::string& Name, DDCommandPtr& Obj);

}  // namespace qv
