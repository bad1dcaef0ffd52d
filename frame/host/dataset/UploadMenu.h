#pragma once
// The DTM's upload menu (its standard menu entry 1): the menu a data set is uploaded by, and whose
// direct variable entries are what the data set keeps of the device's variables.

#include <memory>
#include <string>
#include <vector>

#include "interfaces/InterfacesFwd.h"

namespace qv {

// The upload menu's name: the standard menu entry without a bracketed suffix; empty when none.
std::string UploadMenuName(const IKernelInformationPtr& information);

// The names of the upload menu's direct variable entries, in menu order, as the kernel gives the
// menu now (conditional entries follow the current values); sub-menus are not expanded.
std::vector<std::string> KeptVariableNames(const IFdtModelProviderPtr& provider);

}  // namespace qv
