#include "frame/host/commands/OfflineDataSet.h"

#include <memory>

#include "frame/host/session/FdtFrame.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"

namespace qv {

OfflineDataSet::OfflineDataSet(const DtmInstance::Settings& settings, const std::vector<std::uint8_t>& dataSet,
                               const DtmInstance::DataSetCheck& checkDataSet)
    : dtm_(settings, std::make_shared<FdtFrame>("", "", FdtFrame::Handlers{})) {
  dtm_.StartRestored(dataSet, checkDataSet);
  provider_ = dtm_.As<IFdtModelProvider>();
  const auto model = provider_ ? provider_->OfflineComponentsObject() : nullptr;
  if (!model) throw ComError(E_FAIL, "dtmframe", "The DTM has no data set.");
  kernel_ = model->DDKernel();
}

OfflineDataSet::~OfflineDataSet() {
  TryStep([&] { dtm_.Release(); });
}

}  // namespace qv
