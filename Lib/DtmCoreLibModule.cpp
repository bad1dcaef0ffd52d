// Self-registration of the DTM library: writes the ProgIDs and CLSIDs of every class the module
// registered (QV_REGISTER_CLASS) into the registry hive.

#include "platform/com/ModuleRegistration.h"

QV_IMPLEMENT_DLL_REGISTRATION()
