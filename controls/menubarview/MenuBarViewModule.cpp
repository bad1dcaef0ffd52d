// The module MenuBarView.so: the menu of the layout-driven user interface.

#include "controls/menubarview/JQMenu.h"
#include "controls/menubarview/MenuBarCtrl.h"
#include "platform/com/ModuleRegistration.h"

// With their version-dependent ProgIDs, which name the same classes.
QV_REGISTER_VERSIONED_CLASS("ZUVL__000Gui.MenuBarCtrl", "ZUVL__000Gui.MenuBarCtrl.1",
                            "{35600455-2B84-40BC-B9BC-F9CDE98D760C}", "ZUVL__000DTM.MenuBarCtrl Class",
                            qv::display::MenuBarCtrl);
QV_REGISTER_VERSIONED_CLASS("ZUVL__000Gui.JQMenu", "ZUVL__000Gui.JQMenu.1", "{07B2BBDF-FBE6-4D60-A1A4-1455483ACECB}",
                            "DTMJQMenu Ctrl", qv::display::JQMenu);

QV_IMPLEMENT_DLL_REGISTRATION()
