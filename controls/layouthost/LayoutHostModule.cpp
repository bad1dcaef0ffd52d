// The module LayoutHostView.so: the host of the layout-driven user interface.

#include "controls/layouthost/CLayoutHost.h"
#include "platform/com/ModuleRegistration.h"

// With its version-dependent ProgID, which names the same class.
QV_REGISTER_VERSIONED_CLASS("ZUVL__000Gui.LayoutHost", "ZUVL__000Gui.LayoutHost.1",
                            "{6D3B8E21-4A7C-4F0B-9E55-1C2A7B9D3F48}", "", qv::display::CLayoutHost);

QV_IMPLEMENT_DLL_REGISTRATION()
