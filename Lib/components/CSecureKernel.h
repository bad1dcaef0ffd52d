#pragma once
// CSecureKernel: the component container's default kernel facade. Forwards every kernel operation
// to the container's kernel inside an error trap (see SecureKernelFacade); ComponentModel and
// DataModel are not trapped.

#include <memory>

#include "Lib/components/SecureKernelFacade.h"

namespace qv {

class CSecureKernel final : public SecureKernelFacade {
public:
  static constexpr const char* kProgId = "DtmCoreLib.CSecureKernel";
  static constexpr const char* kClsid = "{5F23E463-2D1A-47DD-8ACF-67EA8C101710}";

  CSecureKernel();
  ~CSecureKernel() override;
};

using CSecureKernelPtr = std::shared_ptr<CSecureKernel>;

}  // namespace qv
