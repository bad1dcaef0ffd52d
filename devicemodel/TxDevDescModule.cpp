// The library's classes, created by ProgID, and its self-registration.

#include "devicemodel/framework/DDDataModel.h"
#include "devicemodel/framework/DtmRegistration.h"
#include "devicemodel/framework/KernelInformation.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/ModuleRegistration.h"

QV_REGISTER_CLASS(qv::kDDDataModelProgId, qv::kDDDataModelClsid, qv::DDDataModel)
QV_REGISTER_CLASS(qv::kKernelInformationProgId, qv::kKernelInformationClsid, qv::KernelInformation)

QV_IMPLEMENT_DLL_REGISTRATION_WITH(qv::RegisterDtmDeviceKey, qv::UnregisterDtmDeviceKey)
