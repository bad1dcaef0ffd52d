#include "Lib/gui/CLockObject.h"

#include "interfaces/gui/IDDDTMGUI.h"
#include "platform/com/errors/IgnoreErrors.h"

namespace qv {

void CLockObject::SetLock(const IDDDTMGUIPtr& newGUI) noexcept {
  gui_ = newGUI;
  lockId_ = 0;
  if (gui_) lockId_ = TryValue([&] { return gui_->SetUILock(); }).value_or(0);
}

CLockObject::~CLockObject() {
  if (!gui_) return;
  TryStep([&] { gui_->ReleaseUILock(lockId_); });
  gui_.reset();
}

}  // namespace qv
