// The module MenuBarView.so: the menu of the layout-driven user interface.

#include "controls/menubarview/MenuBarCtrl.h"
#include "platform/com/ModuleRegistration.h"

// With its version-dependent ProgID, which names the same class.
QV_REGISTER_VERSIONED_CLASS("ZUVL__000Gui.MenuBarCtrl", "ZUVL__000Gui.MenuBarCtrl.1",
                            "{35600455-2B84-40BC-B9BC-F9CDE98D760C}", "", qv::display::MenuBarCtrl);

QV_IMPLEMENT_DLL_REGISTRATION()
