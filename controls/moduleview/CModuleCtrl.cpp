#include "controls/moduleview/CModuleCtrl.h"

#include <QWidget>

#include "interfaces/layoutmodel/IGuiXmlModel.h"
#include "platform/com/CreateObject.h"

namespace qv::display {

CModuleCtrl::CModuleCtrl() = default;

// The control's end releases what is left without calling the module.
CModuleCtrl::~CModuleCtrl() {
  if (window_) delete window_.data();
}

HRESULT CModuleCtrl::SetVariableInfo(const std::string& varId, const std::string& labelRef, const std::string& legend,
                                     std::int32_t, const std::string&, const std::string&,
                                     const ObjectPtr& presentation, const ObjectPtr& sdkManager, const ObjectPtr&,
                                     std::int32_t status) {
  if (sdkManager) sdkManager_ = sdkManager;
  SetStatus(status);
  OnLanguageIDChange(presentation);
  variableId_ = varId;
  try {
    CreateHostWindow(labelRef);
    module_ = std::dynamic_pointer_cast<ISDKUIModule>(hostedObject_);
    if (!module_) return S_FALSE;
    moduleLayout_ = std::dynamic_pointer_cast<ISTDGUIModuleLayout>(module_);
    if (moduleLayout_) moduleLayout_->SetLayoutCallback(shared_from_this());
    moduleNavigate_ = std::dynamic_pointer_cast<ISTDGUIModuleNavigate>(module_);
    if (moduleNavigate_) moduleNavigate_->SetNavigateCallback(shared_from_this());
    module_->OnConnectionStatusChange(busId_, connectionStatus_);
    module_->SetLanguage(language_);
    module_->Initialize(variableId_, functionId_, legend, sdkManager ? sdkManager_ : nullptr);
  } catch (const ComError&) {
    return S_FALSE;
  }
  return S_OK;
}

// The host window holds the module created by its ProgID (or CLSID), at the module area's size.
void CModuleCtrl::CreateHostWindow(const std::string& progId) {
  if (host_) delete host_.data();
  hostedObject_ = CreateObject(progId);
  hasHost_ = true;
  hostRect_ = {0, 0, width_, height_};
  PlaceHostWindow();
}

void CModuleCtrl::PlaceHostWindow() {
  if (!window_ || !hasHost_) return;
  if (!host_) {
    host_ = new QWidget(window_);
    host_->setObjectName("moduleHost");
    if (auto hosted = std::dynamic_pointer_cast<IHostedWidget>(hostedObject_)) {
      if (QWidget* moduleWidget = hosted->Widget()) {
        moduleWidget->setParent(host_);
        moduleWidget->show();
      }
    }
    host_->show();
  }
  host_->setGeometry(hostRect_.x, hostRect_.y, hostRect_.width, hostRect_.height);
  for (QWidget* child : host_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    child->setGeometry(0, 0, hostRect_.width, hostRect_.height);
  window_->update();
}

HRESULT CModuleCtrl::GetDimension(std::int32_t& labelDx, std::int32_t& controlDx, std::int32_t& unitDx,
                                  std::int32_t& dy) {
  if (moduleLayout_) {
    const HRESULT result = moduleLayout_->GetDimension(labelDx, controlDx, unitDx, dy);
    height_ = dy;
    return result;
  }
  labelDx = 0;
  unitDx = 0;
  return GetSize(controlDx, dy);
}

HRESULT CModuleCtrl::SetLayout(std::int32_t dxLabel, std::int32_t dxValue, std::int32_t dxUnit) {
  const std::int32_t width = dxUnit <= 0 ? dxLabel + dxValue + 26 : dxLabel + dxValue + dxUnit + 31;
  hostRect_ = {0, 0, width, height_};
  PlaceHostWindow();
  return moduleLayout_ ? moduleLayout_->SetLayout(dxLabel, dxValue, dxUnit) : S_OK;
}

HRESULT CModuleCtrl::GetSize(std::int32_t& dx, std::int32_t& dy) {
  dx = std::max(dx, width_);
  dy = std::max(dy, height_);
  return S_OK;
}

HRESULT CModuleCtrl::SetSize(std::int32_t dx, std::int32_t dy) {
  width_ = dx;
  height_ = dy;
  return S_FALSE;
}

HRESULT CModuleCtrl::Disconnect() {
  if (!module_) return S_OK;
  if (moduleLayout_) {
    moduleLayout_->Detach();
    moduleLayout_.reset();
  }
  if (moduleNavigate_) {
    moduleNavigate_->Detach();
    moduleNavigate_.reset();
  }
  dialog_.reset();
  module_->State();
  module_->ReleaseModule();
  module_.reset();
  return S_OK;
}

HRESULT CModuleCtrl::Display() {
  if (window_) window_->show();
  return S_OK;
}

HRESULT CModuleCtrl::OnLanguageIDChange(const ObjectPtr& presentation) {
  language_ = "en";
  auto model = std::dynamic_pointer_cast<layout::IGuiXmlModel>(presentation);
  if (!model) return S_OK;
  std::string language;
  if (model->GetLanguage(language) != S_OK) return S_OK;
  language_ = language;
  if (module_) module_->SetLanguage(language_);
  return S_OK;
}

HRESULT CModuleCtrl::SetFontInfo(const Variant&, const Variant&, const Variant&, const Variant& height,
                                 const Variant& weight, const Variant&, const Variant&) {
  width_ = static_cast<std::int32_t>(weight.WholeValue());
  height_ = static_cast<std::int32_t>(height.WholeValue());
  return S_OK;
}

HRESULT CModuleCtrl::OnConnectionStatusChange(const std::string& busId, std::int32_t status) {
  busId_ = busId;
  connectionStatus_ = status;
  if (module_) module_->OnConnectionStatusChange(busId, status);
  return S_OK;
}

HRESULT CModuleCtrl::SetFunctionID(std::int32_t functionId) {
  functionId_ = functionId;
  return S_OK;
}

HRESULT CModuleCtrl::LockGUI() {
  if (module_) module_->LockGUI();
  return S_OK;
}

HRESULT CModuleCtrl::UnlockGUI() {
  if (module_) module_->UnlockGUI();
  return S_OK;
}

QWidget* CModuleCtrl::Widget() {
  if (!window_) {
    window_ = new QWidget;
    window_->setObjectName("ModuleCtrl");
    windowReady_ = true;
    PlaceHostWindow();
  }
  return window_;
}

HRESULT CModuleCtrl::DetachLayout() {
  moduleLayout_.reset();
  return S_OK;
}

bool CModuleCtrl::CanCallBack() const { return windowReady_ && window_ && dialog_; }

HRESULT CModuleCtrl::LayoutChanged() {
  if (!CanCallBack()) return S_OK;
  dialog_->LayoutDisplay();
  window_->update();
  return S_OK;
}

HRESULT CModuleCtrl::DetachNavigate() {
  moduleNavigate_.reset();
  return S_OK;
}

HRESULT CModuleCtrl::Navigate(std::int32_t value) {
  if (!CanCallBack()) return S_OK;
  if (auto navigate = std::dynamic_pointer_cast<ISTDGUIModuleNavigateCB>(dialog_)) navigate->Navigate(value);
  return S_OK;
}

}  // namespace qv::display
