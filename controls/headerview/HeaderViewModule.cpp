// The module HeaderView.so: the header band of the layout-driven user interface.

#include "controls/headerview/CHeaderControl.h"
#include "platform/com/ModuleRegistration.h"

// With its version-dependent ProgID, which names the same class.
QV_REGISTER_VERSIONED_CLASS("ZUVL__000Gui.HeaderControl", "ZUVL__000Gui.HeaderControl.1",
                            "{1DDD2E98-060F-4D63-8CCD-0D2DE11BFD90}", "", qv::display::CHeaderControl);

QV_IMPLEMENT_DLL_REGISTRATION()
