/*
 * Turns calls from the host, the SDK and the user into what one editing row shows. Texts, widths
 * and the entry tip are kept in the control first and reach the row's widgets only when a row
 * exists, so these calls may come before it; Refresh later writes label, link and unit into the
 * row. State codes pass through SetStateIcon, where state_ decides what the icon shows, and write
 * statuses end in the derived control's OnWriteStatus. Observers are attached first, started by
 * EnableObservers and dropped by Disconnect.
 */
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
#include "platform/com/errors/HResultOf.h"

namespace qv::display {

using namespace qv::layout;

HRESULT HookCallback(CallbackKind kind, const ObjectPtr& callback, const ObjectPtr& target) {
  // The unit has a callback interface of its own; the other kinds share IStaticStatusCallback and
  // differ only in the setter called.
  if (kind == CallbackKind::Unit) {
    const auto unit = std::dynamic_pointer_cast<IStaticUnitCallback>(callback);
    return unit ? unit->SetUnitWindow(target) : E_NOINTERFACE;
  }
  const auto status = std::dynamic_pointer_cast<IStaticStatusCallback>(callback);
  if (!status) return E_NOINTERFACE;
  switch (kind) {
    case CallbackKind::Ranges:
      return status->SetRangesWindow(target);
    case CallbackKind::Status:
      return status->SetStatusWindow(target);
    case CallbackKind::Format:
      return status->SetFormatWindow(target);
    case CallbackKind::LabelRef:
      return status->SetLabelRefWindow(target);
    case CallbackKind::Enum:
      return status->SetEnumWindow(target);
    case CallbackKind::ExtEnum:
      return status->SetExtEnumWindow(target);
    case CallbackKind::Unit:
      break;
  }
  return E_NOINTERFACE;
}

CEditingDisplayCtrl::CEditingDisplayCtrl(QSize extent) : extent_(extent) {}

CEditingDisplayCtrl::~CEditingDisplayCtrl() { entryTipWindow_.reset(); }

// Code 0 goes through the state logic too: with no entry open it becomes the last state, during an
// entry it is dropped.
void CEditingDisplayCtrl::PrepareRow() { SetStateIcon(0); }

void CEditingDisplayCtrl::Refresh() {
  if (!row_) return;
  ShowLabelText(labelText_);
  if (!helpTarget_.empty()) row_->Label()->SetLink(helpApplication_, helpTarget_, sdkManager_);
  row_->Unit()->SetText(Binding().SelectLanguageText(unitText_));
  row_->ShowState();
}

bool CEditingDisplayCtrl::Editable() const { return displayCondition != kDISPLAYREADONLY && Handling() != 0; }

// ---- Layout ----

HRESULT CEditingDisplayCtrl::SetLayout(std::int32_t dxLabel, std::int32_t dxValue, std::int32_t dxUnit) {
  layoutLabel_ = dxLabel;
  layoutValue_ = dxValue;
  layoutUnit_ = dxUnit;
  // The widths are already stored, so S_FALSE means kept but not yet applied to a row.
  if (!row_) return S_FALSE;
  row_->SetLayout(dxLabel, dxValue, dxUnit);
  // The tip hangs at the state icon, which the new widths may have moved, so it is placed again.
  if (entryTipShown_) ShowEntryToolTip(entryTip_);
  return S_OK;
}

bool CEditingDisplayCtrl::CalculateDimensions() {
  if (row_) row_->GetDimension(dimLabel_, dimControl_, dimUnit_, dimHeight_);
  else GetMinDimension(dimLabel_, dimControl_, dimUnit_, dimHeight_);
  // Spare unit width may serve the value but not the reverse. With 80 for the value and 40 for the
  // unit, needs of 90 and 20 fit (120 >= 110), while a unit needing 50 fails whatever the sum. A
  // height that differs from the last measured one also counts as not fitting.
  const bool fits = layoutLabel_ >= dimLabel_ && dimHeight_ == measuredHeight_ && layoutUnit_ >= dimUnit_ &&
                    layoutValue_ + layoutUnit_ >= dimControl_ + dimUnit_;
  // Remembered even when the result is false, so one change of height asks for a new layout once
  // and not at each later check.
  measuredHeight_ = dimHeight_;
  return displayActive_ && row_ && !fits;
}

void CEditingDisplayCtrl::CheckLayout() {
  if (CalculateDimensions() && dialog_) {
    dialog_->LayoutDisplay();
    Repaint();
  }
}

// ---- State icon and entry tool tip ----

void CEditingDisplayCtrl::SetStateIcon(std::int32_t code) {
  const auto result = state_.Apply(code, GetStatus(), BeepOnError());
  if (result.beep) QApplication::beep();
  // Nothing to show means the icon keeps its picture; Apply may still have changed the last state.
  if (!result.shown) return;
  StateIcon().SetIcon(*result.shown);
  if (row_) row_->ShowState();
}

void CEditingDisplayCtrl::ShowEntryToolTip(const std::string& text) {
  entryTip_ = text;
  entryTipShown_ = true;
  // Text and flag are set before this check, so a tip requested without a row appears once
  // SetLayout runs with one.
  if (!row_) return;
  if (!entryTipWindow_) {
    // Created without a parent, so the unique_ptr is its only owner and HideEntryToolTip can
    // destroy it at once.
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
    // QRect's right() and bottom() name the last pixel inside, hence the + 1 for exclusive edges:
    // a screen 1920 wide starting at 0 has right() 1919 and passes 1920.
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
  // shared_from_this needs the control to be owned by a shared_ptr already, so focus must not
  // arrive during construction.
  if (dialog_) dialog_->RestoreFocus(shared_from_this());
  SendWindowMessage(commandWindow_,
                    {WM_QX_SAVELASTACTIVEWND, 0, reinterpret_cast<std::intptr_t>(row_ ? row_->Value() : nullptr), {}});
}

void CEditingDisplayCtrl::SendEditClicked() const { SendWindowMessage(commandWindow_, {WM_QX_EDITCLICKED, 0, 0, {}}); }

// ---- IBaseDisplayCtrl ----

HRESULT CEditingDisplayCtrl::SetState(const Variant& state) {
  // SetStateToolTip updates the tool tip from the state and returns the code that the icon logic
  // then judges.
  SetStateIcon(SetStateToolTip(&Binding(), state));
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
  // The text is kept as received and its language is picked when shown, so Refresh can pick again
  // from the full text.
  unitText_ = unit;
  ShowUnit();
  return S_OK;
}

void CEditingDisplayCtrl::ShowUnit() {
  if (row_) row_->Unit()->SetText(Binding().SelectLanguageText(unitText_));
  CheckLayout();
  Repaint();
}

HRESULT CEditingDisplayCtrl::SetLabelRef(const std::string& labelRef) {
  const auto found = conditionalLabels_.find(labelRef);
  // An unknown reference leaves label and tool tip as they are and still counts as success.
  if (found == conditionalLabels_.end()) return S_OK;
  SetLabelText(found->second.label);
  SetLabelToolTip(found->second.toolTip, IsShowVariableName());
  CheckLayout();
  Repaint();
  return S_OK;
}

HRESULT CEditingDisplayCtrl::SetDDMenuID(const ObjectPtr& ddMenu, const std::string& menuId, std::int32_t status) {
  Binding().SetDDMenuID(ddMenu, menuId, status);
  return S_OK;
}

HRESULT CEditingDisplayCtrl::SetHandlingType(const Variant& handlingType) {
  CRangeDisplayCtrl::SetHandlingType(handlingType);
  return S_OK;
}

HRESULT CEditingDisplayCtrl::GetIsDeviceStatus(std::int32_t& isDeviceStatus) {
  isDeviceStatus = 0;
  return S_OK;
}

HRESULT CEditingDisplayCtrl::SetDisplayConfirmation(bool displayConfirmation) {
  displayConfirmation_ = displayConfirmation;
  return S_OK;
}

// ---- Labels ----

void CEditingDisplayCtrl::SetLabelText(const std::string& label) {
  // "Speed" becomes "Speed: "; an empty label becomes a single blank without the colon.
  labelText_ = label.empty() ? " " : label + ": ";
  if (row_) row_->Label()->SetText(labelText_);
}

void CEditingDisplayCtrl::SetLabelToolTip(const std::string& toolTip, bool withVariableId) {
  std::string text = toolTip;
  if (withVariableId) Binding().AppendVariableIdToToolTip(text);
  ValueToolTip().SetText(text);
}

void CEditingDisplayCtrl::LoadLabelLink(const ObjectPtr& sdkManager, bool withVariableId) {
  // The link is prepared before GetHelpInfo reads it. Application, target and SDK manager are
  // stored so that Refresh can set the same link on a row that comes later.
  Binding().PrepareHelpLink(LayoutModel());
  std::int32_t anchorType = 0;
  Binding().GetHelpInfo(helpApplication_, helpTarget_, anchorType);
  sdkManager_ = sdkManager;
  if (row_ && !helpTarget_.empty()) row_->Label()->SetLink(helpApplication_, helpTarget_, sdkManager_);
  SetLabelToolTip(Binding().GetToolTip(), withVariableId);
}

// ---- Observers ----

HRESULT CEditingDisplayCtrl::AttachValueObserver(const std::string& varId, const ObjectPtr& sdkManager) {
  // A binding that already has an SDK manager is kept, so a second call does not move it to
  // another variable.
  if (Binding().GetSDKManager()) return S_OK;
  return Binding().AttachObserver(varId, sdkManager,
                                  std::dynamic_pointer_cast<ISDKObserverCallback>(shared_from_this()), GetStatus());
}

// Creates the callback object, points it at this control, then attaches it as the sink of a new
// binding. Hooking up comes first so that a notification during the attach already finds its
// target. S_OK says the callback object was made and hooked up; the answer of AttachObserver is
// not part of the result.
HRESULT CEditingDisplayCtrl::AttachCallbackObserver(CallbackKind kind, std::int32_t attributeCode,
                                                    const std::string& varId, const ObjectPtr& sdkManager) {
  const char* progId = kind == CallbackKind::Unit ? kStaticUnitCallbackProgId : kStaticStatusCallbackProgId;
  ObjectPtr callback;
  if (const HRESULT created = HResultOf([&] { callback = CreateObject(progId); }); created != S_OK) return created;
  const HRESULT hooked = HookCallback(kind, callback, shared_from_this());
  if (hooked < 0) return hooked;
  auto sink = std::dynamic_pointer_cast<ISDKObserverCallback>(callback);
  auto observer = std::make_unique<CDisplayVariable>(attributeCode);
  if (observer->AttachObserver(varId, sdkManager, sink, GetStatus()) != S_OK && kind == CallbackKind::Status) {
    // A fresh binding is used for the second attempt because the attribute code is given at
    // construction.
    observer = std::make_unique<CDisplayVariable>(SDKAttribute::State);
    observer->AttachObserver(varId, sdkManager, sink, GetStatus());
  }
  observers_.push_back({kind, std::move(observer), std::move(callback)});
  return S_OK;
}

CDisplayVariable* CEditingDisplayCtrl::Observer(CallbackKind kind) {
  // The first entry of a kind wins if the kind was attached twice. The pointer stays owned by
  // observers_: it survives further attaches, as the vector moves only the unique_ptr, but not
  // Disconnect.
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
  // Before the set-up is complete the call does nothing and leaves observersEnabled_ false, so it
  // has to be repeated afterwards. The slot comes from GetStatus(), not from the argument.
  if (!setUp_) return S_OK;
  Binding().EnableObserver(GetStatus());
  for (auto& observed : observers_) observed.binding->EnableObserver(GetStatus());
  observersEnabled_ = true;
  Repaint();
  return S_OK;
}

HRESULT CEditingDisplayCtrl::Disconnect() {
  observersEnabled_ = false;
  Binding().ReleaseObservers();
  // Each binding lets go of its observer before the callback object loses its target. Unhooking
  // matters because CallbackObject hands out shared pointers, so a callback object may outlive the
  // entry cleared below.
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
  // Status 1 clears alternative_, so only a SetSuccess(true) that comes after it counts: 1,
  // SetSuccess(true), 5 gives Alternative, while 1, 5 gives Failed.
  OnWriteStatus(EvaluateWriteStatus(status, alternative_));
}

void CEditingDisplayCtrl::SetSuccess(bool alternative) {
  alternative_ = alternative;
  SetStateIcon(EntryState::Restore);
}

}  // namespace qv::display
