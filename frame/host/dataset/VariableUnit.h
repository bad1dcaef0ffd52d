#pragma once
// The unit a variable's value is shown with, in the language ("en", "de", "fr"): the unit text the
// model set, else its constant unit, else the value of its unit variable; a variable that has none
// of them yet is read through the kernel first, as the DTM's documentation does (the kernel of an
// offline model reads no device). "" when it has no unit.

#include <string>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"

namespace qv {

std::string VariableUnit(const IDDKernelPtr& kernel, const IDDDisplayTextPtr& texts, const DDDefinitionPtr& definition,
                         const DDVariablePtr& variable, const std::string& language = "en");

}  // namespace qv
