// The module ParamEditView.so: the edit display control.

#include "controls/parameditview/CEditDisplayCtrl.h"
#include "platform/com/ModuleRegistration.h"

// With its version-dependent ProgID, which names the same class.
QV_REGISTER_VERSIONED_CLASS("ZUVL__000Gui.EditDisplayCtrl", "ZUVL__000Gui.EditDisplayCtrl.1",
                            "{2F8BE4FC-B4E8-45DD-ABD1-6115214A8D5D}", "ZUVL__000DTM.EditDisplayCtrl Class",
                            qv::display::CEditDisplayCtrl);

QV_IMPLEMENT_DLL_REGISTRATION()
