// Self-registration of the control library: writes the ProgIDs and CLSIDs of every class the
// module registered into the registry hive.

#include "platform/com/ModuleRegistration.h"

QV_IMPLEMENT_DLL_REGISTRATION()
