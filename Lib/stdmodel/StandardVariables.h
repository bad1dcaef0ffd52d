#pragma once
// The 34 standard "__KVX__" variables of the library's own data model: their names in
// registration order and the builder that computes a variable's attributes.

#include <string>
#include <vector>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"
#include "platform/automation/Variant.h"

namespace qv::StandardVariables {

// The names in registration order.
const std::vector<std::string>& Names();
bool IsStandardVariable(const std::string& name);
// The value a standard variable starts with (Empty for those without one). Registration stores
// it at once, so that whoever reads the database sees it before the attributes are computed.
Variant InitialValue(const std::string& name);

// Fills the variable of that name: local class flag, label and help (string-table texts hold all
// their languages), type, size, enumeration or range, availability. The initial value is set
// only while the variable holds none, so computing the attributes again keeps the run-time value.
// __KVX__RefreshOnConnect and __KVX__SIL_MODE read another variable through the kernel.
DDVariablePtr Compute(const IDDKernelPtr& Kernel, const std::string& Name, const DDVariablePtr& Variable);

}  // namespace qv::StandardVariables
