#include "frame/host/OnlineComponentModel.h"

#include "interfaces/IComponentModelFactory.h"
#include "interfaces/IDDCommWrapper.h"
#include "interfaces/IDDComponents.h"
#include "interfaces/IDDDTMGUI.h"
#include "interfaces/IFDTCommWrapper.h"
#include "platform/com/CreateObject.h"

namespace qv {

OnlineComponentModel::OnlineComponentModel(std::shared_ptr<IDDDTMGUI> gui, const std::string& dataModelClass)
    : factory_(CreateObjectAs<IComponentModelFactory>(kFactoryClass)),
      components_(factory_->CreateOnlineModel(gui, dataModelClass)) {}

OnlineComponentModel::~OnlineComponentModel() { factory_->ReleaseModel(components_); }

IDDKernelPtr OnlineComponentModel::Kernel() const { return components_->DDKernelExtension(); }

IDDCommWrapperPtr OnlineComponentModel::CommWrapper() const { return components_->HARTComm(); }

std::shared_ptr<IFDTCommWrapper> OnlineComponentModel::FdtCommWrapper() const {
  return std::dynamic_pointer_cast<IFDTCommWrapper>(components_->HARTComm());
}

}  // namespace qv
