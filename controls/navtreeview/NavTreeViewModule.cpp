// The module NavTreeView.so: the navigation of the layout-driven user interface.

#include "controls/navtreeview/CNavigationCtrl.h"
#include "platform/com/ModuleRegistration.h"

// With its version-dependent ProgID, which names the same class.
QV_REGISTER_VERSIONED_CLASS("Q27Gui.NavigationCtrl", "Q27Gui.NavigationCtrl.1",
                            "{F2C77F83-766B-45B6-A73F-B2D298EA39EF}", "", qv::display::CNavigationCtrl);

QV_IMPLEMENT_DLL_REGISTRATION()
