#pragma once
// The common step of the attribute dispatchers: an item named in the module's table whose
// attribute procedure is registered gets that procedure run on its object.

#include <string>
#include <utility>

#include "devicemodel/framework/NameTable.h"
#include "interfaces/InterfacesFwd.h"

namespace qv {

// Runs the procedure that find gives for Name, when the table holds Name; the procedure's result
// replaces Obj. A name outside the table or without a procedure leaves Obj unchanged. Returns Obj.
template <class Find, class ObjPtr>
ObjPtr DispatchItemAttrs(const NameTable& table, Find find, const IDDKernelPtr& Kernel,
                         const IDDComponentsPtr& ComponentModel, const std::string& Name, ObjPtr& Obj) {
  const std::string name = Name;
  if (table.Contains(name)) {
    if (const auto procedure = find(name)) {
      auto result = procedure(Kernel, ComponentModel, Obj);
      Obj = std::move(result);
    }
  }
  return Obj;
}

}  // namespace qv
