#pragma once
// Menu entries that name a member of the device variable whose code a variable holds now:
// deviceVariables[code variable].MEMBER, resolved anew at every build of the menu.

#include <string>

#include "devicemodel/framework/EvaluationError.h"
#include "devicemodel/menus/MenuBuilder.h"

namespace qv {

// The entry deviceVariables[codeVariable].member, with the place of the reference in the DD
// source for its reports and the entry's qualifiers.
MenuEntrySpec DeviceVariableEntry(std::string codeVariable, std::string member, SourcePosition position,
                                  bool displayValue, bool readOnly);

}  // namespace qv
