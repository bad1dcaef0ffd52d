#pragma once
// The device's 22 DD collections: their ordered table, their registration and the dispatch of
// attribute requests by exact name.

#include <span>
#include <string>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"

namespace qv {

// The collection names in registration order.
std::span<const char* const> CollectionTable();

// Registers every collection (kind 9) in table order; the two lists are neither read nor changed.
void RegisterCollections(const IDDComponentsPtr& ComponentModel, const DDItemListPtr& CommandList,
    const DDItemListPtr& RelationList);
// Runs the procedure of the collection of exactly that name and stores its result in Obj; any
// other name leaves Obj as it came. Returns Obj.
DDCollectionPtr DispatchCollectionAttrs(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                        const std::string& Name, DDCollectionPtr& Obj);

}  // namespace qv
