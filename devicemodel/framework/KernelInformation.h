#pragma once
// KernelInformation: what the device data model library says about the device and about itself
// ("TxDevDesc.KernelInformation"): names, icons, version, the library file's location and the DD
// menus of the DTM's standard functions. No state: every answer is a constant, except the folder,
// which is where the library was loaded from.

#include "interfaces/dd/IKernelInformation.h"

namespace qv {

inline constexpr const char* kKernelInformationProgId = "TxDevDesc.KernelInformation";
inline constexpr const char* kKernelInformationClsid = "{D78C4FA3-EC1D-4BB2-9D0C-B87606C41EFA}";
// The interface identifier of IKernelInformation.
inline constexpr const char* kIKernelInformationIid = "{4D50156D-83C6-443F-9E64-EA9E2CF0CB36}";

class KernelInformation : public IKernelInformation {
public:
  ObjectPtr ManufacturerIcon() override;
  std::string ManufacturerName() override;
  ObjectPtr DeviceIcon() override;
  std::string DeviceName() override;
  std::string DeviceDescription() override;
  std::string ExternalHelpFile() override;
  std::string StdMenuEntry(std::int32_t Index) override;
  std::string ExtMenuEntry(std::int32_t Index) override;
  void GetExtMenuDescription(std::int32_t Index, const std::string& ApplicationID, std::string& Name,
                             std::string& Description) override;
  std::string ServerPath() override;
  std::string ServerName() override;
  std::string GetLocalVersion() override;
};

}  // namespace qv
