// The module ParamEnumView.so: the enumeration display control.

#include "controls/paramenumview/CEnumDisplayCtrl.h"
#include "platform/com/ModuleRegistration.h"

// With its version-dependent ProgID, which names the same class.
QV_REGISTER_VERSIONED_CLASS("ZUVL__000Gui.EnumDisplayCtrl", "ZUVL__000Gui.EnumDisplayCtrl.1",
                            "{6042E847-9B5D-4861-9D43-4A619C01AA52}", "ZUVL__000DTM.EnumDisplayCtrl Class",
                            qv::display::CEnumDisplayCtrl);

QV_IMPLEMENT_DLL_REGISTRATION()
