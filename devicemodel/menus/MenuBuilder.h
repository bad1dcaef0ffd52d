#pragma once
// The generic builder of the menu procedures. A menu is a row of data: its label (constant,
// chosen by a condition, or none) and its entries in DD order, each naming a variable, a menu or
// a method, or reaching an item through a reference, with its qualifiers. Every run sets a new
// entry list. QV_MENU_ROW defines a menu's procedure from its row.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/framework/ItemReference.h"
#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"

namespace qv {

struct MenuEntrySpec {
  std::string name;                         // a named item; empty for a reference
  std::int32_t kind = 0;                    // 0 variable, 2 menu, 4 method
  std::optional<ItemReference> reference;   // an item reached through an array
  bool displayValue = false;                // qualifier 0
  bool readOnly = false;                    // qualifier 1
};

// A label chosen from current values: returns the text of the branch taken.
using MenuLabelCondition = std::string (*)(const IDDKernelPtr& Kernel);

struct MenuSpec {
  const char* label = nullptr;                    // nullptr: no label is set
  MenuLabelCondition conditionalLabel = nullptr;  // set first to "", then to the branch's text
  std::vector<MenuEntrySpec> entries;
};

// Entry builders: a variable with qualifiers 0 and 1, with qualifier 0 only, with 1 only, with
// none; a sub-menu; a method; a reference with its qualifiers.
MenuEntrySpec ValueEntry(std::string name);      // display value, read only
MenuEntrySpec DisplayEntry(std::string name);    // display value
MenuEntrySpec ReadOnlyEntry(std::string name);   // read only
MenuEntrySpec VariableEntry(std::string name);   // no qualifier
MenuEntrySpec MenuEntry(std::string name);
MenuEntrySpec MethodEntry(std::string name);
MenuEntrySpec ReferenceEntry(ItemReference reference, bool displayValue, bool readOnly);

// Sets the label and a new entry list on Obj. A reference that does not resolve is reported once
// and its entry left out, so that every entry of a built menu has a definition. Returns Obj.
DDMenuPtr BuildMenu(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, DDMenuPtr& Obj,
                    const MenuSpec& spec);

}  // namespace qv

// Defines and registers MenuAttrs_<item>, which builds the menu from the row given.
#define QV_MENU_ROW(item, ...)                                       \
  QV_MENU_ATTRS(item) {                                              \
    static const ::qv::MenuSpec spec = __VA_ARGS__;                  \
    return ::qv::BuildMenu(Kernel, ComponentModel, Obj, spec);       \
  }
