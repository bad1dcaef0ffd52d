#pragma once
// Registration of one DD item in the component model's parameter database: a new item object
// carrying only a new definition (name and kind), filed through its entry. When a list is given
// (the kernel's command or relation list), the very definition object is appended to it first.

#include <cstdint>
#include <memory>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"

namespace qv {

class DDItem;

// Files the item under the definition's name; raises 91 when the component model or its
// database is missing, and passes the database's errors on.
void RegisterItem(const IDDComponentsPtr& ComponentModel, const std::shared_ptr<DDItem>& item, const char* name,
                  std::int32_t kind, const DDItemListPtr& appendTo);

template <class Item>
void RegisterNewItem(const IDDComponentsPtr& ComponentModel, const char* name, std::int32_t kind,
                     const DDItemListPtr& appendTo = nullptr) {
  RegisterItem(ComponentModel, std::make_shared<Item>(), name, kind, appendTo);
}

// Raises 91 (Object variable not set) for a missing list that the registration must add to.
void RequireList(const DDItemListPtr& list);

}  // namespace qv
