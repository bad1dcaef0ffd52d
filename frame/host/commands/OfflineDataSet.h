#pragma once
// OfflineDataSet: a DTM of its own holding a data set offline, as a later run loads it, released
// at its end.

#include <cstdint>
#include <vector>

#include "frame/host/session/DtmInstance.h"
#include "interfaces/InterfacesFwd.h"

namespace qv {

class OfflineDataSet {
public:
  // The check, when given, refuses bytes that are not a data set of this DTM before it loads them.
  OfflineDataSet(const DtmInstance::Settings& settings, const std::vector<std::uint8_t>& dataSet,
                 const DtmInstance::DataSetCheck& checkDataSet = {});
  ~OfflineDataSet();
  OfflineDataSet(const OfflineDataSet&) = delete;
  OfflineDataSet& operator=(const OfflineDataSet&) = delete;

  const IFdtModelProviderPtr& Provider() const noexcept { return provider_; }
  const IDDKernelPtr& Kernel() const noexcept { return kernel_; }
  std::vector<std::uint8_t> DataSet() { return dtm_.DataSet(); }

private:
  DtmInstance dtm_;
  IFdtModelProviderPtr provider_;
  IDDKernelPtr kernel_;
};

}  // namespace qv
