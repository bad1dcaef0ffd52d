#pragma once
// CEditDisplayCtrl ("ZUVL__000Gui.EditDisplayCtrl"): the display control that shows one DD variable
// as label, value, unit and state icon and lets the user change the value in a single-line edit
// field. Values arrive through its own observer and are shown through the binding's formatting; an
// entry is checked against type, format and ranges while the user types, confirmed with Enter (or
// written at once without confirmation) as a typed VARIANT through the SDK layer, and the control's
// own write status ends the write. A read-only variable shows its value in a sunken text.

#include <cstddef>
#include <cstdint>
#include <string>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include "controls/common/display/RangeDisplayCtrl.h"
#include "controls/common/editing/CEditingDisplayCtrl.h"
#include "controls/parameditview/EditEntryCheck.h"

namespace qv::display {

class CEditDisplayCtrl : public CEditingDisplayCtrl, public IBaseRange {
public:
  CEditDisplayCtrl();
  ~CEditDisplayCtrl() override;

  // IBaseDisplayCtrl
  HRESULT SetVariableInfo(const std::string& varId, const std::string& labelRef, const std::string& legend,
                          std::int32_t displayCondition, const std::string& alignment, const std::string& formatControl,
                          const ObjectPtr& presentation, const ObjectPtr& sdkManager, const ObjectPtr& sdkDDProcessing,
                          std::int32_t status) override;
  HRESULT SetLabel(const std::string& label) override;
  // Shows the text (S_FALSE always, as the control's window text answers).
  HRESULT SetText(const std::string& text) override;
  HRESULT SetFormat(const std::string& format) override;
  HRESULT OnLanguageIDChange(const ObjectPtr& presentation) override;
  HRESULT GetPossibleCursorWindow(ObjectPtr& cursorWindow) override;
  HRESULT SetHandlingByDisplay() override { return S_OK; }

  // IBaseRange
  HRESULT SetRange(const Variant& ranges) override;
  // ISDKObserverCallback: a value of the parameter.
  HRESULT OnChange(std::int32_t callbackId, const Variant& value) override;

  // ---- The user's side (the edit field's events) ----
  void OnEntryChanged();
  // Enter: writes the entry; 0 when the write was issued.
  int Confirm();
  // Esc and focus loss: the displayed value comes back.
  void CancelEntry();
  void OnFocusGained();
  void OnFocusLost();

  const std::string& DisplayedText() const { return displayedText_; }
  const EnteredValue& Entered() const { return entered_; }
  bool WritePending() const { return writePending_; }
  std::size_t TextLimit() const { return textLimit_; }
  std::string EditText() const;
  bool ValueOutOfRange() const { return state_.valueFault; }
  QLineEdit* Edit() const { return edit_; }
  QLabel* ReadOnlyText() const { return readOnly_; }

protected:
  QWidget* MakeValuePart() override;
  void OnWriteStatus(WriteOutcome outcome) override;
  bool BeepOnError() const override { return beepOnRangeError_; }

private:
  int WriteEntry();
  bool ValidateEntry();
  void TestDisplayedRange();
  void ShowEditable();
  void RebuildRangeText();
  CEditEntryCheck Check() const { return CEditEntryCheck(*this, texts_, textLimit_, writeIeee_); }

  EntryTexts texts_;
  EnteredValue entered_;
  std::string windowText_, displayedText_, enteredText_;
  Variant lastValue_;
  bool valueReceived_ = false;
  bool writePending_ = false;
  bool beepOnRangeError_ = false;
  bool writeIeee_ = false;
  std::size_t textLimit_ = CRangeDisplayCtrl::kTextLimit;
  QPointer<QLineEdit> edit_;
  QPointer<QLabel> readOnly_;
};

}  // namespace qv::display
