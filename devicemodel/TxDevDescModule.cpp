// The library's classes, created by ProgID, and its self-registration.

#include "devicemodel/DDDataModel.h"
#include "devicemodel/DtmRegistration.h"
#include "devicemodel/KernelInformation.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/ModuleRegistration.h"

QV_REGISTER_CLASS(qv::kDDDataModelProgId, qv::kDDDataModelClsid, qv::DDDataModel)
QV_REGISTER_CLASS(qv::kKernelInformationProgId, qv::kKernelInformationClsid, qv::KernelInformation)

QV_IMPLEMENT_DLL_REGISTRATION_WITH(qv::RegisterDtmDeviceKey, qv::UnregisterDtmDeviceKey)
