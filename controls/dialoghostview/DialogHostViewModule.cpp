// The module DialogHostView.so: the display dialog that shows one display of the layout model.

#include "controls/dialoghostview/CDisplayDlgControl.h"
#include "platform/com/ModuleRegistration.h"

// With its version-dependent ProgID, which names the same class.
QV_REGISTER_VERSIONED_CLASS("ZUVL__000Gui.DisplayDlgControl", "ZUVL__000Gui.DisplayDlgControl.1",
                            "{D3DD16B0-5543-462E-BD71-4EFCD0A6C286}", "", qv::display::CDisplayDlgControl);

QV_IMPLEMENT_DLL_REGISTRATION()
