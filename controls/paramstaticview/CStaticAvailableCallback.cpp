/*
 * Hands each notification on to the dialog kept by SetControlWindow, whatever its callback id;
 * passing null there lets the dialog go.
 */
#include "controls/paramstaticview/CStaticAvailableCallback.h"

#include "platform/com/errors/HResultOf.h"

namespace qv::display {

HRESULT CStaticAvailableCallback::SetControlWindow(const ObjectPtr& displayDlg) {
  dialog_ = std::dynamic_pointer_cast<IBaseDisplayDlg>(displayDlg);
  return S_OK;
}

HRESULT CStaticAvailableCallback::OnChange(std::int32_t, const Variant& value) {
  if (!dialog_) return S_FALSE;
  return CallbackResult([&] { return dialog_->UpdateMenuItems(value); });
}

}  // namespace qv::display
