#pragma once
// CComponentModelFactory: builds the DTM's component models as the business object builds them.
// An online model is a CDDComponents container whose kernel, kernel facade, kernel information,
// database, GUI manager and communication wrapper are created by ProgID and wired to it, as the
// container's own Initialize does; the device data model is loaded, the kernel and database
// settings of its DD class applied, the default data set and the wrapper initialised (in
// emulation until a channel connects).

#include <string>

#include "interfaces/dd/IComponentModelFactory.h"

namespace qv {

class CComponentModelFactory : public IComponentModelFactory {
public:
  static constexpr const char* kProgId = "DtmCoreLib.CComponentModelFactory";
  static constexpr const char* kClsid = "{5C7A0E3B-2F61-4B8D-9E14-A6D3B0C2F871}";

  IDDComponentsPtr CreateOnlineModel(const std::string& DataModelClass) override;
  IDDComponentsPtr CreateOfflineModel() override;
  void ReleaseModel(const IDDComponentsPtr& Model) noexcept override;

  // The model kind a kernel and database of an online model take.
  static constexpr std::int32_t kOnlineModel = 1;

private:
  static void ApplyKernelSettings(const IDDKernelPtr& kernel, const IDDWorkerDBPtr& database,
                                  const std::string& dataModelClass);
};

}  // namespace qv
