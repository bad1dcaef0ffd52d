/*
 * Builds a menu entry for one member of the deviceVariables element that a code variable selects;
 * only the reference is stored here, and BuildMenu resolves it.
 */
#include "devicemodel/menus/DeviceVariableEntry.h"

namespace qv {

MenuEntrySpec DeviceVariableEntry(std::string codeVariable, std::string member, SourcePosition position,
                                  bool displayValue, bool readOnly) {
  return ReferenceEntry(Ref("deviceVariables", std::move(codeVariable), {std::move(member)}, position), displayValue,
                        readOnly);
}

}  // namespace qv
