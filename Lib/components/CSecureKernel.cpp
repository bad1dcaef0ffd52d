/*
 * Registers the facade and gives its base the ProgID as source name for errors.
 */
#include "Lib/components/CSecureKernel.h"

#include "platform/com/ClassRegistry.h"

QV_REGISTER_CLASS(qv::CSecureKernel::kProgId, qv::CSecureKernel::kClsid, qv::CSecureKernel)

namespace qv {

CSecureKernel::CSecureKernel() : SecureKernelFacade(kProgId) {}
CSecureKernel::~CSecureKernel() = default;

}  // namespace qv
