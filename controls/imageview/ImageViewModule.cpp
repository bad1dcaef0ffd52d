// The module ImageView.so: the display control of a display's image entries.

#include "controls/imageview/CImageCtrl.h"
#include "platform/com/ModuleRegistration.h"

// With its version-dependent ProgID, which names the same class.
QV_REGISTER_VERSIONED_CLASS("ZUVL__000Gui.ImageCtrl", "ZUVL__000Gui.ImageCtrl.1",
                            "{CDC426EE-B113-4512-8487-99FDBE836CDD}", "", qv::display::CImageCtrl);

QV_IMPLEMENT_DLL_REGISTRATION()
