// The module ProbeDisplayCtrl.so: a display control for the frame controls' end-to-end tests.

#include "controls/framebase/testing/probe/ProbeDisplayCtrl.h"
#include "platform/com/ModuleRegistration.h"

QV_REGISTER_CLASS("Test.ProbeDisplayCtrl", "{6A1F3C52-7E0B-4D8A-9C21-5B3E8F4D7A10}",
                  qv::display::test::ProbeDisplayCtrl);

QV_IMPLEMENT_DLL_REGISTRATION()
