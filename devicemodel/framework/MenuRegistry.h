#pragma once
// The device's 78 DD menus: their ordered table, their registration and the dispatch of
// attribute requests by exact name. The device has no edit displays and no write-as-one
// relations: their registration adds nothing and their dispatch returns the object unchanged.

#include <span>
#include <string>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"

namespace qv {

// The menu names in registration order.
std::span<const char* const> MenuTable();

// Registers every menu (kind 2) in table order; the two lists are neither read nor changed.
void RegisterMenus(const IDDComponentsPtr& ComponentModel, const DDItemListPtr& CommandList,
    const DDItemListPtr& RelationList);
// Runs the attribute procedure of the menu of exactly that name and stores its result in Obj;
// any other name leaves Obj as it came. Returns Obj.
DDMenuPtr DispatchMenuAttrs(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                            const std::string& Name, DDMenuPtr& Obj);

// Registers nothing: the device has no edit displays.
void RegisterEditDisplays(const IDDComponentsPtr& ComponentModel, const DDItemListPtr& CommandList,
    const DDItemListPtr& RelationList);
// Return Obj unchanged for every name.
DDEditDisplayPtr DispatchEditDisplayAttrs(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                          const std::string& Name, DDEditDisplayPtr& Obj);
DDWriteAsOnePtr DispatchWriteAsOne(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                   const std::string& Name, DDWriteAsOnePtr& Obj);

}  // namespace qv
