#pragma once
// The method attribute procedures: label, help where the method has one, and (for one method)
// class flags. They read nothing and depend on no value.

#include <cstdint>
#include <vector>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"

namespace qv {

struct MethodAttrsSpec {
  const char* label = "";           // the empty text where the method has no label
  const char* help = nullptr;       // nullptr: not set
  std::vector<std::int32_t> classFlags = {};  // set after clearing all 11 when not empty
};

DDMethodPtr BuildMethodAttrs(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, DDMethodPtr& Obj,
                             const MethodAttrsSpec& spec);

// Sets the method class flags 0 to 10 to false.
void ClearMethodClassFlags(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                           const DDMethodClassFlagsPtr& ClassFlags);

}  // namespace qv
