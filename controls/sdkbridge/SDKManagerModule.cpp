// The module SDKManager.so: this DTM's SDK manager and the type converter of the display dialog.

#include "controls/sdkbridge/QXTypeConverter.h"
#include "controls/sdkbridge/SDKManagerBridge.h"
#include "platform/com/ModuleRegistration.h"

QV_REGISTER_CLASS("KVXHSDKZUVL__000Manager.SDKManager", "{5A0C1E3B-7D42-4F1C-9B6E-2C8D4A7F0E51}",
                  qv::sdkbridge::SDKManagerBridge);
QV_REGISTER_CLASS("ZUVL__000Gui.QXTypeConverter", "{8E4F2A61-3B7C-4D19-A5E2-6F0B9C3D7A14}",
                  qv::sdkbridge::QXTypeConverter);

QV_IMPLEMENT_DLL_REGISTRATION()
