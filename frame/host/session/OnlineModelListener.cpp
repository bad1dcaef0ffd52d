#include "frame/host/session/OnlineModelListener.h"

#include "frame/host/session/DtmInstance.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/gui/IDDDTMGUIManager.h"
#include "platform/com/errors/IgnoreErrors.h"

namespace qv {

namespace {

std::shared_ptr<IDDDTMGUIManager> Manager(const IDDComponentsPtr& model) {
  return model ? std::dynamic_pointer_cast<IDDDTMGUIManager>(model->DDGUI()) : nullptr;
}

}  // namespace

IDDComponentsPtr RegisterWithOnlineModel(const DtmInstance& dtm, const ObjectPtr& listener) {
  const auto provider = dtm.As<IFdtModelProvider>();
  const auto model =
      provider ? TryValue([&] { return provider->OnlineComponentsObject(); }).value_or(nullptr) : nullptr;
  const auto manager = Manager(model);
  if (!manager) return nullptr;
  manager->RegisterCtrl(listener);
  return model;
}

void UnregisterFromOnlineModel(const IDDComponentsPtr& model, const ObjectPtr& listener) {
  if (const auto manager = Manager(model); manager && listener) TryStep([&] { manager->UnregisterCtrl(listener); });
}

}  // namespace qv
