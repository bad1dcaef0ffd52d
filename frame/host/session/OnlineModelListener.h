#pragma once
// A frame's listener among the controls of a DTM's online model: registered with the model's GUI
// manager, it sees what the model shows (objects, messages) as the DTM's own windows do.

#include <memory>

#include "interfaces/InterfacesFwd.h"
#include "platform/automation/Object.h"

namespace qv {

class DtmInstance;

// Registers the listener with the GUI manager of the DTM's online model; the model, or none when
// the DTM has none (the listener then sees nothing).
IDDComponentsPtr RegisterWithOnlineModel(const DtmInstance& dtm, const ObjectPtr& listener);
// Unregisters it from the model it was registered with (nothing when that is gone).
void UnregisterFromOnlineModel(const IDDComponentsPtr& model, const ObjectPtr& listener);

}  // namespace qv
