#pragma once
// The progress title of the observe and simulation views: "__KVX__ProgressTitle" is set (or,
// without a text, read anew) and shown to the GUI manager's active control. Errors are ignored.

#include "interfaces/InterfacesFwd.h"

namespace qv {

void ShowProgressTitle(const IDDComponentsPtr& model, const char* text);

}  // namespace qv
