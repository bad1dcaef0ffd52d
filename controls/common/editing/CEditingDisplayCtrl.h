#pragma once
// CEditingDisplayCtrl: what the edit and the enumeration display controls share besides the row
// controls' common part (CHostedDisplayCtrl): the state-icon logic of an entry, the entry tool tip
// under the state icon, the focus protocol with the display dialog and the command window, the
// observers of the unit, status, format, label reference and valid items with the callback objects
// created by ProgID, the control's own write status (ISDKAsyncStatus), and the common answers of
// IBaseDisplayCtrl. A derived control adds its value part, its values and its writes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QLabel>
#include <QPointer>
#include <QSize>

#include "controls/common/display/DisplayVariable.h"
#include "controls/common/display/RangeDisplayCtrl.h"
#include "controls/common/editing/EditingState.h"
#include "controls/common/widgets/HostedDisplayCtrl.h"
#include "platform/sdk/ISDKAsyncStatus.h"
#include "platform/sdk/ISDKObserver.h"

namespace qv::display {

// The callback objects of the static display control and how each is told its control.
enum class CallbackKind { Ranges, Unit, Status, Format, LabelRef, Enum, ExtEnum };
// Hooks the callback object up to the target (null: unhooks it) through the hook-up of the kind;
// E_NOINTERFACE when the object has none.
HRESULT HookCallback(CallbackKind kind, const ObjectPtr& callback, const ObjectPtr& target);

// The base's ranges serve the edit control; the enumeration control uses its binding alone.
class CEditingDisplayCtrl : public CHostedDisplayCtrl<CRangeDisplayCtrl>,
                            public ISDKAsyncStatus,
                            public ISDKObserverCallback,
                            public std::enable_shared_from_this<CEditingDisplayCtrl> {
public:
  // The control's extent in pixels.
  explicit CEditingDisplayCtrl(QSize extent);
  ~CEditingDisplayCtrl() override;

  // ---- IBaseDisplayCtrl, alike in both controls ----
  HRESULT SetLayout(std::int32_t dxLabel, std::int32_t dxValue, std::int32_t dxUnit) override;
  HRESULT SetState(const Variant& state) override;
  HRESULT GetSize(std::int32_t& dx, std::int32_t& dy) override;
  HRESULT SetSize(std::int32_t, std::int32_t) override { return S_OK; }
  HRESULT SetType(std::int32_t parType, std::int32_t varType, std::int32_t controlType) override;
  HRESULT Disconnect() override;
  HRESULT SetUnit(const std::string& unit) override;
  HRESULT EnableObservers(std::int32_t status) override;
  HRESULT SetDDMenuID(const ObjectPtr& ddMenu, const std::string& menuId, std::int32_t status) override;
  HRESULT SetHandlingType(const Variant& handlingType) override;
  HRESULT GetIsDeviceStatus(std::int32_t& isDeviceStatus) override;
  HRESULT SetLabelRef(const std::string& labelRef) override;
  HRESULT SetDisplayConfirmation(bool displayConfirmation) override;

  // ---- ISDKAsyncStatus: the status of the control's own write ----
  void SetData(const Variant& value) override { data_ = value; }
  Variant Data() override { return data_; }
  std::int32_t State() override { return lastStatus_; }
  // The write status; the derived control ends its write by the outcome.
  void SetState(std::int32_t status) override;
  std::string StatusText() override { return statusText_; }
  void SetStatusText(const std::string& text) override { statusText_ = text; }
  std::shared_ptr<Object> WorkerData() override { return workerData_; }
  void SetWorkerData(const std::shared_ptr<Object>& value) override { workerData_ = value; }
  bool Success() override { return alternative_; }
  // The alternative-outcome flag, then the last state restored.
  void SetSuccess(bool alternative) override;

  // ---- What the control shows ----
  std::int32_t ShownState() { return StateIcon().Icon(); }
  bool Editing() const { return state_.editing; }
  std::int32_t LastState() const { return state_.lastState; }
  bool EntryToolTipShown() const { return entryTipShown_; }
  const std::string& EntryToolTipText() const { return entryTip_; }
  const std::string& LabelText() const { return labelText_; }
  const std::string& UnitText() const { return unitText_; }
  bool Editable() const;
  bool DisplayConfirmation() const { return displayConfirmation_; }
  // The callback object of an observer that is attached, null without one.
  ObjectPtr CallbackObject(CallbackKind kind) const;

protected:
  virtual void OnWriteStatus(WriteOutcome outcome) = 0;
  virtual bool BeepOnError() const { return false; }
  // The row's widths and height; true when the display is active and the laid-out widths are short.
  bool CalculateDimensions() override;
  // Label, unit and state icon shown in the row.
  void Refresh() override;
  void PrepareRow() override;
  // Layout check after a text changed: re-layout through the display dialog when the row grew.
  void CheckLayout();

  // The unit's part in the current language.
  void ShowUnit();
  // The state-icon logic with the entry codes; beeps when the logic asks.
  void SetStateIcon(std::int32_t code);
  void ShowEntryToolTip(const std::string& text);
  void HideEntryToolTip();
  // The value part got the focus: the dialog and the command window learn it.
  void FocusGained();
  void SendEditClicked() const;

  // Observers: the binding's own (this control the sink) when it has none yet, then one per
  // attribute with its callback object made by ProgID; a callback object that cannot be made or
  // hooked up is left out with its observer. The status observer falls back to code 4 once.
  HRESULT AttachValueObserver(const std::string& varId, const ObjectPtr& sdkManager);
  HRESULT AttachCallbackObserver(CallbackKind kind, std::int32_t attributeCode, const std::string& varId,
                                 const ObjectPtr& sdkManager);
  CDisplayVariable* Observer(CallbackKind kind);
  bool ObserversEnabled() const { return observersEnabled_; }

  // Label, its link and tool tip from the binding (with the variable id when the registry asks).
  void SetLabelText(const std::string& label);
  void LoadLabelLink(const ObjectPtr& sdkManager, bool withVariableId);
  void SetLabelToolTip(const std::string& toolTip, bool withVariableId);

  CEditingState state_;
  ConditionalLabelTable conditionalLabels_;
  bool displayConfirmation_ = true;
  std::int32_t busy_ = 0;

private:
  struct ObservedAttribute {
    CallbackKind kind;
    std::unique_ptr<CDisplayVariable> binding;
    ObjectPtr callback;
  };
  QSize extent_;
  std::vector<ObservedAttribute> observers_;
  bool observersEnabled_ = false;
  std::string labelText_, unitText_, entryTip_, helpApplication_, helpTarget_;
  bool entryTipShown_ = false;
  std::unique_ptr<QLabel> entryTipWindow_;
  std::int32_t measuredHeight_ = -1;
  Variant data_;
  std::shared_ptr<Object> workerData_;
  std::int32_t lastStatus_ = 0;
  std::string statusText_;
  bool alternative_ = false;
};

}  // namespace qv::display
