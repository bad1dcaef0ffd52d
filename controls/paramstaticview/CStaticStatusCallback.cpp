#include "controls/paramstaticview/CStaticStatusCallback.h"

#include "platform/com/errors/HResultOf.h"

namespace qv::display {

HRESULT CStaticStatusCallback::HookControl(Kind kind, const ObjectPtr& control) {
  control_ = std::dynamic_pointer_cast<IBaseDisplayCtrl>(control);
  kind_ = kind;
  return S_OK;
}

HRESULT CStaticStatusCallback::HookDialog(Kind kind, const ObjectPtr& displayDlg) {
  dialog_ = std::dynamic_pointer_cast<IBaseDisplayDlg>(displayDlg);
  kind_ = kind;
  return S_OK;
}

HRESULT CStaticStatusCallback::HookAttributes(Kind kind, const ObjectPtr& control) {
  attributes_ = std::dynamic_pointer_cast<IBaseAttributes>(control);
  kind_ = kind;
  return S_OK;
}

HRESULT CStaticStatusCallback::SetStatusWindow(const ObjectPtr& control) { return HookControl(Kind::Status, control); }

HRESULT CStaticStatusCallback::SetRangesWindow(const ObjectPtr& control) {
  range_ = std::dynamic_pointer_cast<IBaseRange>(control);
  kind_ = Kind::Ranges;
  return S_OK;
}

HRESULT CStaticStatusCallback::SetHandlingWindow(const ObjectPtr& displayDlg, const std::string& varId) {
  varId_ = varId;
  return HookDialog(Kind::Handling, displayDlg);
}

HRESULT CStaticStatusCallback::SetEnumWindow(const ObjectPtr& control) { return HookAttributes(Kind::Enum, control); }

HRESULT CStaticStatusCallback::SetExtEnumWindow(const ObjectPtr& control) {
  return HookAttributes(Kind::ExtEnum, control);
}

HRESULT CStaticStatusCallback::SetFormatWindow(const ObjectPtr& control) { return HookControl(Kind::Format, control); }

HRESULT CStaticStatusCallback::SetLabelRefWindow(const ObjectPtr& control) {
  return HookControl(Kind::LabelRef, control);
}

HRESULT CStaticStatusCallback::SetMenuItemsExtWindow(const ObjectPtr& displayDlg) {
  return HookDialog(Kind::MenuItemsExt, displayDlg);
}

HRESULT CStaticStatusCallback::SetTypeWindow(const ObjectPtr& displayDlg, std::int32_t index) {
  indexOrCallbackId_ = index;
  return HookDialog(Kind::Type, displayDlg);
}

HRESULT CStaticStatusCallback::SetValidityWindow(const ObjectPtr& control, const std::string& varId) {
  varId_ = varId;
  return HookControl(Kind::Validity, control);
}

HRESULT CStaticStatusCallback::SetTransparentObserverWindow(const ObjectPtr& control, std::int32_t callbackId) {
  indexOrCallbackId_ = callbackId;
  return HookControl(Kind::Transparent, control);
}

HRESULT CStaticStatusCallback::SetRawObserverWindow(const ObjectPtr& sink, std::int32_t callbackId) {
  forward_ = std::dynamic_pointer_cast<ISDKObserverCallback>(sink);
  indexOrCallbackId_ = callbackId;
  kind_ = Kind::Raw;
  return S_OK;
}

HRESULT CStaticStatusCallback::OnChange(std::int32_t, const Variant& value) {
  return CallbackResult([&] { return Dispatch(value); });
}

HRESULT CStaticStatusCallback::Dispatch(const Variant& value) {
  switch (kind_) {
    case Kind::Status:
      return control_ ? ForwardStatus(value) : S_OK;
    case Kind::Ranges:
      return range_ ? range_->SetRange(value) : S_OK;
    case Kind::Handling:
      return dialog_ ? dialog_->SetHandling(varId_, Variant(value.ToLong())) : S_OK;
    case Kind::Enum:
      return attributes_ ? attributes_->SetValidEnumItems(value) : S_OK;
    case Kind::ExtEnum:
      return attributes_ ? attributes_->SetExtValidEnumItems(value) : S_OK;
    case Kind::Format:
      return control_ ? control_->SetFormat(value.ToString()) : S_OK;
    case Kind::LabelRef:
      return control_ ? control_->SetLabelRef(value.ToString()) : S_OK;
    case Kind::MenuItemsExt:
      return dialog_ ? dialog_->SetMenuItemsExt(value) : S_OK;
    case Kind::Type:
      return dialog_ ? dialog_->SetType(value.VarType() == VT_I4 ? value.ToLong() : 0, indexOrCallbackId_) : S_OK;
    case Kind::Validity:
      return control_ ? ForwardValidity(value) : S_OK;
    case Kind::Transparent:
      return control_ ? control_->SetTransparentObserver(indexOrCallbackId_, value) : S_OK;
    case Kind::Raw:
      return forward_ ? forward_->OnChange(indexOrCallbackId_, value) : S_OK;
    case Kind::None:
      break;
  }
  return S_OK;
}

// A device-status display takes its state from its own observation, not from this one.
HRESULT CStaticStatusCallback::ForwardStatus(const Variant& value) {
  std::int32_t isDeviceStatus = 0;
  const HRESULT asked = control_->GetIsDeviceStatus(isDeviceStatus);
  if (asked < 0) return asked;
  return isDeviceStatus == 0 ? control_->SetState(value) : S_OK;
}

HRESULT CStaticStatusCallback::ForwardValidity(const Variant& value) {
  const std::int32_t validity = value.ToLong();
  if (!firstValidity_ && validity == lastValidity_) return S_OK;
  firstValidity_ = false;
  lastValidity_ = validity;
  return control_->SetValidity(validity);
}

}  // namespace qv::display
