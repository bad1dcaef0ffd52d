#include "controls/paramstaticview/CStaticValidityCallback.h"

#include "platform/com/errors/HResultOf.h"

namespace qv::display {

HRESULT CStaticValidityCallback::SetControlWindow(const ObjectPtr& displayDlg, const std::string& varId) {
  dialog_ = std::dynamic_pointer_cast<IBaseDisplayDlg>(displayDlg);
  varId_ = varId;
  return S_OK;
}

HRESULT CStaticValidityCallback::OnChange(std::int32_t, const Variant& value) {
  if (!dialog_) return S_FALSE;
  const bool repeated = !first_ && value.IsBoolean() && last_.IsBoolean() && value.ToBool() == last_.ToBool();
  first_ = false;
  last_ = value;
  if (repeated) return S_OK;
  return CallbackResult([&] { return dialog_->SetValidity(varId_, value); });
}

}  // namespace qv::display
