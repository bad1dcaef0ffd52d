// The module ParamButtonView.so: the display control of a DD method or a module row.

#include "controls/parambuttonview/CButtonDisplayCtrl.h"
#include "platform/com/ModuleRegistration.h"

// With its version-dependent ProgID, which names the same class.
QV_REGISTER_VERSIONED_CLASS("ZUVL__000Gui.ButtonDisplayCtrl", "ZUVL__000Gui.ButtonDisplayCtrl.1",
                            "{4B4FFDB4-AC80-472F-AF58-8CBC93A6EFFF}", "ZUVL__000DTM.ButtonDisplayCtrl Class",
                            qv::display::CButtonDisplayCtrl);

QV_IMPLEMENT_DLL_REGISTRATION()
