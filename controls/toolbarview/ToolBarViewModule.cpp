// The module ToolBarView.so: the button bar of the layout-driven user interface.

#include "controls/toolbarview/ToolbarControl.h"
#include "platform/com/ModuleRegistration.h"

// With its version-dependent ProgID, which names the same class.
QV_REGISTER_VERSIONED_CLASS("ZUVL__000Gui.ToolbarControl", "ZUVL__000Gui.ToolbarControl.1",
                            "{FC9F157E-4432-428B-B5AD-97E17CD344F0}", "", qv::display::ToolbarControl);

QV_IMPLEMENT_DLL_REGISTRATION()
