// The module ParamStaticView.so: the read-only display control, and the observer sinks that the
// display controls and the display dialog create for themselves.

#include "controls/paramstaticview/CStaticAvailableCallback.h"
#include "controls/paramstaticview/CStaticDisplayCtrl.h"
#include "controls/paramstaticview/CStaticStatusCallback.h"
#include "controls/paramstaticview/CStaticUnitCallback.h"
#include "controls/paramstaticview/CStaticValidityCallback.h"
#include "platform/com/ModuleRegistration.h"

// Each with its version-dependent ProgID, which names the same class.
QV_REGISTER_VERSIONED_CLASS("ZUVL__000Gui.StaticDisplayCtrl", "ZUVL__000Gui.StaticDisplayCtrl.1",
                            "{764E96FA-293F-4B8C-9AAB-7A86CCFD513A}", "ZUVL__000DTM.StaticDisplayCtrl Class",
                            qv::display::CStaticDisplayCtrl);
QV_REGISTER_VERSIONED_CLASS("ZUVL__000Gui.StaticStatusCallback", "ZUVL__000Gui.StaticStatusCallback.1",
                            "{2FD33011-0837-40B1-91A7-E0109121CA90}", "ZUVL__000DTM.StaticStatusCallback Class",
                            qv::display::CStaticStatusCallback);
QV_REGISTER_VERSIONED_CLASS("ZUVL__000Gui.StaticUnitCallback", "ZUVL__000Gui.StaticUnitCallback.1",
                            "{A11D8C3D-0F15-4490-A373-443AD9B269E5}", "ZUVL__000DTM.StaticUnitCallback Class",
                            qv::display::CStaticUnitCallback);
QV_REGISTER_VERSIONED_CLASS("ZUVL__000Gui.StaticValidityCallback", "ZUVL__000Gui.StaticValidityCallback.1",
                            "{B844B312-292D-48D5-B80D-A1C0BD06B545}", "ZUVL__000DTM.StaticValidityCallback Class",
                            qv::display::CStaticValidityCallback);
QV_REGISTER_VERSIONED_CLASS("ZUVL__000Gui.StaticAvailableCallback", "ZUVL__000Gui.StaticAvailableCallback.1",
                            "{01C6BD3F-5141-425E-8AA6-454E5841825B}", "ZUVL__000DTM.StaticAvailableCallback Class",
                            qv::display::CStaticAvailableCallback);

QV_IMPLEMENT_DLL_REGISTRATION()
