// The module ModuleView.so: the control that hosts an SDK user-interface module among the display
// controls.

#include "controls/moduleview/CModuleCtrl.h"
#include "platform/com/ModuleRegistration.h"

// With its version-dependent ProgID, which names the same class.
QV_REGISTER_VERSIONED_CLASS("ZUVL__000Gui.ModuleCtrl", "ZUVL__000Gui.ModuleCtrl.1",
                            "{1B5DEFAB-9D61-478B-B1DA-71BE92D670D0}", "", qv::display::CModuleCtrl);

QV_IMPLEMENT_DLL_REGISTRATION()
