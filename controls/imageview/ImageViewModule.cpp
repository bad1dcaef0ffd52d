// The module ImageView.so: the display control of a display's image entries.

#include "controls/imageview/CImageCtrl.h"
#include "platform/com/ModuleRegistration.h"

QV_REGISTER_CLASS("ZUVL__000Gui.ImageCtrl", "{CDC426EE-B113-4512-8487-99FDBE836CDD}", qv::display::CImageCtrl);
// The version-dependent ProgID names the same class.
QV_REGISTER_CLASS("ZUVL__000Gui.ImageCtrl.1", "", qv::display::CImageCtrl);

QV_IMPLEMENT_DLL_REGISTRATION()
