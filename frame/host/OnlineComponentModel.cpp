#include "frame/host/OnlineComponentModel.h"

#include "interfaces/IComponentModelFactory.h"
#include "interfaces/IDDCommWrapper.h"
#include "interfaces/IDDComponents.h"
#include "interfaces/IDDDTMGUI.h"
#include "interfaces/IDDDTMGUIManager.h"
#include "interfaces/IDDKernel.h"
#include "interfaces/IDDWorkerDB.h"
#include "interfaces/IFDTCommWrapper.h"
#include "platform/automation/Variant.h"
#include "platform/com/CreateObject.h"
#include "platform/com/errors/ComError.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"

namespace qv {

OnlineComponentModel::OnlineComponentModel(const std::string& dataModelClass)
    : factory_(CreateObjectAs<IComponentModelFactory>(kFactoryClass)),
      components_(factory_->CreateOnlineModel(dataModelClass)) {
  // The host's user is a planning engineer, who may change the device's configuration (a frame
  // tells the DTM its user's level; the standard level, an observer, may only look).
  const auto level = DDDefinition::Create("__KVX__FDTUserLevel", DDItemKind::Variable);
  components_->DDKernel()->GetVariable(level);  // its attributes first: a local variable
  components_->DDWorkerDB()->WriteValue(level, Variant(kPlanningEngineer));
}

OnlineComponentModel::~OnlineComponentModel() { factory_->ReleaseModel(components_); }

IDDKernelPtr OnlineComponentModel::Kernel() const { return components_->DDKernelExtension(); }

IDDCommWrapperPtr OnlineComponentModel::CommWrapper() const { return components_->HARTComm(); }

IDDDTMGUIManagerPtr OnlineComponentModel::GuiManager() const {
  auto manager = std::dynamic_pointer_cast<IDDDTMGUIManager>(components_->DDGUI());
  if (!manager) throw ComError(E_NOINTERFACE, "dtmframe", "The model's GUI manager takes no registrations.");
  return manager;
}

std::shared_ptr<IFDTCommWrapper> OnlineComponentModel::FdtCommWrapper() const {
  return std::dynamic_pointer_cast<IFDTCommWrapper>(components_->HARTComm());
}

}  // namespace qv
