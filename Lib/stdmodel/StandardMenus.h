#pragma once
// The seven standard "__KVX__" menus of the library's own data model. None is written out in a
// device description: each builder assembles its menu anew, at attribute computation, from what
// the component model holds (database, device commands and menus, kernel information).

#include <string>
#include <vector>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"

namespace qv::StandardMenus {

// The names in registration order.
const std::vector<std::string>& Names();
bool IsStandardMenu(const std::string& name);

// Runs the builder of the menu's exact name; any other menu comes back unchanged. Errors of the
// upload and connection builders reach the caller; the process-variable, transmitter-status and
// status-display builders pass over items they cannot read.
DDMenuPtr Compute(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, const std::string& Name,
                  DDMenuPtr& Menu);

}  // namespace qv::StandardMenus
