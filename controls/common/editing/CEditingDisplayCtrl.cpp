#include "controls/common/editing/CEditingDisplayCtrl.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>

#include "controls/common/widgets/DisplayRowWidget.h"
#include "controls/common/widgets/LinkLabelWidget.h"
#include "controls/common/widgets/StateIconWidget.h"
#include "interfaces/displaycontrols/ICommandWindow.h"
#include "interfaces/displaycontrols/IStaticCallbacks.h"
#include "interfaces/layoutmodel/LayoutModelTypes.h"
#include "interfaces/layoutmodel/QxMessages.h"
#include "platform/com/CreateObject.h"

namespace qv::display {

using namespace qv::layout;

HRESULT HookCallback(CallbackKind kind, const ObjectPtr& callback, const ObjectPtr& target) {
  if (kind == CallbackKind::Unit) {
    const auto unit = std::dynamic_pointer_cast<IStaticUnitCallback>(callback);
    return unit ? unit->SetUnitWindow(target) : E_NOINTERFACE;
  }
  const auto status = std::dynamic_pointer_cast<IStaticStatusCallback>(callback);
  if (!status) return E_NOINTERFACE;
  switch (kind) {
    case CallbackKind::Ranges: return status->SetRangesWindow(target);
    case CallbackKind::Status: return status->SetStatusWindow(target);
    case CallbackKind::Format: return status->SetFormatWindow(target);
    case CallbackKind::LabelRef: return status->SetLabelRefWindow(target);
    case CallbackKind::Enum: return status->SetEnumWindow(target);
    case CallbackKind::ExtEnum: return status->SetExtEnumWindow(target);
    case CallbackKind::Unit: break;
  }
  return E_NOINTERFACE;
}

CEditingDisplayCtrl::CEditingDisplayCtrl(CBaseDisplayCtrl& base, CDisplayVariable& binding, QSize extent)
    : base_(base), binding_(binding), extent_(extent) {}

CEditingDisplayCtrl::~CEditingDisplayCtrl() {
  entryTipWindow_.reset();
  delete row_.data();
}

QWidget* CEditingDisplayCtrl::Widget() {
  if (!row_) {
    row_ = new DisplayRowWidget(base_);
    value_ = CreateValueWidget();
    row_->SetValueWidget(value_);
    SetStateIcon(0);
    SyncRow();
  }
  return row_;
}

void CEditingDisplayCtrl::SyncRow() {
  if (!row_) return;
  row_->Label()->SetText(labelText_);
  if (!helpTarget_.empty()) row_->Label()->SetLink(helpApplication_, helpTarget_, sdkManager_);
  row_->Unit()->SetText(binding_.SelectLanguageText(unitText_));
  row_->ShowState();
}

void CEditingDisplayCtrl::Repaint() {
  if (row_) row_->update();
}

bool CEditingDisplayCtrl::Editable() const {
  return base_.displayCondition != kDISPLAYREADONLY && base_.Handling() != 0;
}

// ---- Layout ----

HRESULT CEditingDisplayCtrl::GetDimension(std::int32_t& labelDx, std::int32_t& controlDx, std::int32_t& unitDx,
                                          std::int32_t& dy) {
  if (row_) row_->GetDimension(labelDx, controlDx, unitDx, dy);
  else base_.GetMinDimension(labelDx, controlDx, unitDx, dy);
  return S_OK;
}

HRESULT CEditingDisplayCtrl::SetLayout(std::int32_t dxLabel, std::int32_t dxValue, std::int32_t dxUnit) {
  laidOut_[0] = dxLabel;
  laidOut_[1] = dxValue;
  laidOut_[2] = dxUnit;
  if (!row_) return S_FALSE;
  row_->SetLayout(dxLabel, dxValue, dxUnit);
  if (entryTipShown_) ShowEntryToolTip(entryTip_);
  return S_OK;
}

void CEditingDisplayCtrl::CheckLayout() {
  if (!active_ || !row_) return;
  std::int32_t label = 0, value = 0, unit = 0, height = 0;
  row_->GetDimension(label, value, unit, height);
  const bool fits = laidOut_[0] >= label && height == measuredHeight_ && laidOut_[2] >= unit &&
                    laidOut_[1] + laidOut_[2] >= value + unit;
  measuredHeight_ = height;
  if (!fits && dialog_) {
    dialog_->LayoutDisplay();
    Repaint();
  }
}

// ---- State icon and entry tool tip ----

void CEditingDisplayCtrl::SetStateIcon(std::int32_t code) {
  const auto result = state_.Apply(code, GetStatus(), BeepOnError());
  if (result.beep) QApplication::beep();
  if (!result.shown) return;
  base_.StateIcon().SetIcon(*result.shown);
  if (row_) row_->ShowState();
}

void CEditingDisplayCtrl::ShowEntryToolTip(const std::string& text) {
  entryTip_ = text;
  entryTipShown_ = true;
  if (!row_) return;
  if (!entryTipWindow_) {
    entryTipWindow_ = std::make_unique<QLabel>(nullptr, Qt::ToolTip);
    entryTipWindow_->setMaximumWidth(CToolTipWindow::kMaxWidth);
    entryTipWindow_->setWordWrap(true);
  }
  entryTipWindow_->setText(QString::fromStdString(text));
  entryTipWindow_->adjustSize();
  // At the state icon's left edge, 5 pixels below its bottom, kept on the screen.
  const QWidget* icon = row_->StateIcon();
  const QPoint at = icon->mapToGlobal(QPoint(0, icon->height() + 5));
  TipRect tip{at.x(), at.y(), at.x() + entryTipWindow_->width(), at.y() + entryTipWindow_->height()};
  if (const auto* screen = row_->screen()) {
    const QRect area = screen->geometry();
    tip = CToolTipWindow::KeepOnScreen(tip, {area.left(), area.top(), area.right() + 1, area.bottom() + 1});
  }
  entryTipWindow_->move(tip.left, tip.top);
  entryTipWindow_->show();
}

void CEditingDisplayCtrl::HideEntryToolTip() {
  entryTipShown_ = false;
  entryTipWindow_.reset();
}

// ---- Focus and messages to the host ----

void CEditingDisplayCtrl::FocusGained() {
  if (dialog_) dialog_->RestoreFocus(shared_from_this());
  SendWindowMessage(commandWindow_, {WM_QX_SAVELASTACTIVEWND, 0, reinterpret_cast<std::intptr_t>(value_.data()), {}});
}

void CEditingDisplayCtrl::SendEditClicked() const { SendWindowMessage(commandWindow_, {WM_QX_EDITCLICKED, 0, 0, {}}); }

// ---- IBaseDisplayCtrl ----

HRESULT CEditingDisplayCtrl::SetState(const Variant& state) {
  SetStateIcon(base_.SetStateToolTip(&binding_, state));
  return S_OK;
}

HRESULT CEditingDisplayCtrl::SetType(std::int32_t parType, std::int32_t varType, std::int32_t controlType) {
  CDisplayCtrlDefaults::SetType(parType, varType, controlType);
  Repaint();
  return S_OK;
}

HRESULT CEditingDisplayCtrl::GetSize(std::int32_t& dx, std::int32_t& dy) {
  dx = extent_.width();
  dy = extent_.height();
  return S_OK;
}

HRESULT CEditingDisplayCtrl::SetUnit(const std::string& unit) {
  if (unit == unitText_) return S_OK;
  unitText_ = unit;
  ShowUnit();
  return S_OK;
}

void CEditingDisplayCtrl::ShowUnit() {
  if (row_) row_->Unit()->SetText(binding_.SelectLanguageText(unitText_));
  CheckLayout();
  Repaint();
}

HRESULT CEditingDisplayCtrl::SetLabelRef(const std::string& labelRef) {
  const auto found = conditionalLabels_.find(labelRef);
  if (found == conditionalLabels_.end()) return S_OK;
  SetLabelText(found->second.label);
  SetLabelToolTip(found->second.toolTip, base_.IsShowVariableName());
  CheckLayout();
  Repaint();
  return S_OK;
}

HRESULT CEditingDisplayCtrl::SetDDMenuID(const ObjectPtr& ddMenu, const std::string& menuId, std::int32_t status) {
  binding_.SetDDMenuID(ddMenu, menuId, status);
  return S_OK;
}

HRESULT CEditingDisplayCtrl::Display() {
  if (auto* window = Widget()) window->show();
  return S_OK;
}

HRESULT CEditingDisplayCtrl::SetCmdHandler(const ObjectPtr& commandWindow) {
  commandWindow_ = commandWindow;
  return S_OK;
}

HRESULT CEditingDisplayCtrl::SetHandlingType(const Variant& handlingType) {
  base_.SetHandlingType(handlingType);
  return S_OK;
}

HRESULT CEditingDisplayCtrl::GetIsDeviceStatus(std::int32_t& isDeviceStatus) {
  isDeviceStatus = 0;
  return S_OK;
}

HRESULT CEditingDisplayCtrl::SetBaseDisplayDlg(const ObjectPtr& displayDlg) {
  dialog_ = std::dynamic_pointer_cast<IBaseDisplayDlg>(displayDlg);
  if (row_) row_->setFocusPolicy(Qt::TabFocus);
  return S_OK;
}

HRESULT CEditingDisplayCtrl::SetDisplayConfirmation(bool displayConfirmation) {
  displayConfirmation_ = displayConfirmation;
  return S_OK;
}

HRESULT CEditingDisplayCtrl::SetModuleID(const std::string& moduleId) {
  moduleId_ = moduleId;
  return S_OK;
}

HRESULT CEditingDisplayCtrl::DisplayActivation(std::int32_t active) {
  const bool now = active != 0;
  const bool activated = now && !active_;
  active_ = now;
  if (activated) CheckLayout();
  return S_OK;
}

// ---- Labels ----

void CEditingDisplayCtrl::SetLabelText(const std::string& label) {
  labelText_ = label.empty() ? " " : label + ": ";
  if (row_) row_->Label()->SetText(labelText_);
}

void CEditingDisplayCtrl::SetLabelToolTip(const std::string& toolTip, bool withVariableId) {
  std::string text = toolTip;
  if (withVariableId) binding_.AppendVariableIdToToolTip(text);
  base_.ValueToolTip().SetText(text);
}

void CEditingDisplayCtrl::LoadLabelLink(const ObjectPtr& sdkManager, bool withVariableId) {
  binding_.PrepareHelpLink(base_.LayoutModel());
  std::int32_t anchorType = 0;
  binding_.GetHelpInfo(helpApplication_, helpTarget_, anchorType);
  sdkManager_ = sdkManager;
  if (row_ && !helpTarget_.empty()) row_->Label()->SetLink(helpApplication_, helpTarget_, sdkManager_);
  SetLabelToolTip(binding_.GetToolTip(), withVariableId);
}

// ---- Observers ----

HRESULT CEditingDisplayCtrl::AttachValueObserver(const std::string& varId, const ObjectPtr& sdkManager) {
  if (binding_.GetSDKManager()) return S_OK;
  return binding_.AttachObserver(varId, sdkManager, std::dynamic_pointer_cast<ISDKObserverCallback>(shared_from_this()),
                                 GetStatus());
}

HRESULT CEditingDisplayCtrl::AttachCallbackObserver(CallbackKind kind, std::int32_t attributeCode,
                                                    const std::string& varId, const ObjectPtr& sdkManager) {
  const char* progId = kind == CallbackKind::Unit ? kStaticUnitCallbackProgId : kStaticStatusCallbackProgId;
  ObjectPtr callback;
  try {
    callback = CreateObject(progId);
  } catch (const ComError& error) {
    return error.Number();
  }
  const HRESULT hooked = HookCallback(kind, callback, shared_from_this());
  if (hooked < 0) return hooked;
  auto sink = std::dynamic_pointer_cast<ISDKObserverCallback>(callback);
  auto observer = std::make_unique<CDisplayVariable>(attributeCode);
  if (observer->AttachObserver(varId, sdkManager, sink, GetStatus()) != S_OK && kind == CallbackKind::Status) {
    observer = std::make_unique<CDisplayVariable>(SDKAttribute::State);
    observer->AttachObserver(varId, sdkManager, sink, GetStatus());
  }
  observers_.push_back({kind, std::move(observer), std::move(callback)});
  return S_OK;
}

CDisplayVariable* CEditingDisplayCtrl::Observer(CallbackKind kind) {
  for (auto& observed : observers_)
    if (observed.kind == kind) return observed.binding.get();
  return nullptr;
}

ObjectPtr CEditingDisplayCtrl::CallbackObject(CallbackKind kind) const {
  for (const auto& observed : observers_)
    if (observed.kind == kind) return observed.callback;
  return nullptr;
}

HRESULT CEditingDisplayCtrl::EnableObservers(std::int32_t) {
  if (!variableInfoSet_) return S_OK;
  binding_.EnableObserver(GetStatus());
  for (auto& observed : observers_) observed.binding->EnableObserver(GetStatus());
  observersEnabled_ = true;
  Repaint();
  return S_OK;
}

HRESULT CEditingDisplayCtrl::Disconnect() {
  observersEnabled_ = false;
  binding_.ReleaseObservers();
  for (auto& observed : observers_) {
    observed.binding->ReleaseObservers();
    HookCallback(observed.kind, observed.callback, nullptr);
  }
  observers_.clear();
  return S_OK;
}

// ---- ISDKAsyncStatus ----

void CEditingDisplayCtrl::SetState(std::int32_t status) {
  lastStatus_ = status;
  OnWriteStatus(EvaluateWriteStatus(status, alternative_));
}

void CEditingDisplayCtrl::SetSuccess(bool alternative) {
  alternative_ = alternative;
  SetStateIcon(EntryState::Restore);
}

}  // namespace qv::display
