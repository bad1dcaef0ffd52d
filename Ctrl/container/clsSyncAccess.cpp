#include "Ctrl/container/clsSyncAccess.h"

#include "platform/com/errors/IgnoreErrors.h"

namespace qv {

clsSyncAccess::~clsSyncAccess() {
  if (mainGui_) TryStep([&] { mainGui_->SetSyncProcessLock(false); });
}

void clsSyncAccess::Initialize(const IGuiContainerPtr& MainGui, const IDDComponentsPtr& ComponentModel) {
  mainGui_ = MainGui;
  componentModel_ = ComponentModel;
  if (mainGui_) mainGui_->SetSyncProcessLock(true);
}

IDDComponents& clsSyncAccess::Model() const {
  if (!componentModel_) throw ComError(E_POINTER, "clsSyncAccess", "Object variable not set");
  return *componentModel_;
}

}  // namespace qv
