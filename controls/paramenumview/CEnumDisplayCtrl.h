#pragma once
// CEnumDisplayCtrl ("ZUVL__000Gui.EnumDisplayCtrl"): the display control of one enumerated DD
// variable: label, value, unit and state icon, the value a drop-down list, a list box, a column of
// radio buttons or a column of check boxes (a bit enumeration), by the control type the host sets.
// The items and their labels come from the layout model, the valid ones from the SDK layer; the
// chosen item's value (for check boxes the OR of the checked ones) is written as VT_I4. The arrow
// keys step through a column of radio buttons (with the check) or check boxes (with the focus).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>

#include "controls/common/editing/CEditingDisplayCtrl.h"

#include <QStackedWidget>

namespace qv::display {

class CEnumDisplayCtrl : public CEditingDisplayCtrl, public IBaseAttributes {
public:
  enum class Presentation { DropDown, List, Radio, CheckBox };

  CEnumDisplayCtrl();
  ~CEnumDisplayCtrl() override;

  // IBaseDisplayCtrl
  HRESULT SetVariableInfo(const std::string& varId, const std::string& labelRef, const std::string& legend,
                          std::int32_t displayCondition, const std::string& alignment, const std::string& formatControl,
                          const ObjectPtr& presentation, const ObjectPtr& sdkManager, const ObjectPtr& sdkDDProcessing,
                          std::int32_t status) override;
  HRESULT SetLabel(const std::string& label) override;
  HRESULT SetText(const std::string&) override { return E_FAIL; }
  HRESULT SetFormat(const std::string&) override { return S_OK; }
  HRESULT OnLanguageIDChange(const ObjectPtr& presentation) override;
  HRESULT GetPossibleCursorWindow(ObjectPtr& cursorWindow) override;
  HRESULT SetHandlingByDisplay() override;

  // IBaseAttributes: the items valid now (both kinds alike).
  HRESULT SetValidEnumItems(const Variant& validItems) override;
  HRESULT SetExtValidEnumItems(const Variant& validItems) override { return SetValidEnumItems(validItems); }
  // ISDKObserverCallback: the value of the parameter.
  HRESULT OnChange(std::int32_t callbackId, const Variant& value) override;

  // ---- The user's side ----
  void OnSelectionChanged();
  // Enter, or a choice without confirmation: writes the selection.
  void CommitSelection();
  // Esc and focus loss: the value shown before comes back.
  void CancelSelection();
  // A letter typed into the drop-down list selects the next item that starts with it.
  void SelectByLetter(char letter);
  void OnFocusGained();
  void OnFocusLost();

  Presentation GetPresentation() const;
  // The item texts in order as the presentation shows them.
  std::vector<std::string> ItemTexts() const;
  // The index of the selected item (the first checked button), -1 without one.
  int SelectedIndex() const;
  QComboBox* Combo() const { return combo_; }
  QListWidget* List() const { return list_; }
  QLabel* ReadOnlyText() const { return readOnly_; }
  const std::vector<QPointer<QAbstractButton>>& Buttons() const { return buttons_; }
  bool DisplayedValueInvalid() const { return state_.valueFault; }
  bool DropDownOpen() const { return dropDownOpen_; }
  bool SelectionModified() const { return selectionModified_; }

protected:
  QWidget* MakeValuePart() override;
  void OnWriteStatus(WriteOutcome outcome) override;

private:
  void BuildItems();
  bool ShowValue(std::int32_t value);
  void ShowValueForced(std::int32_t value);
  void WriteSelection();
  void EndSelectionEdit();
  std::optional<std::int32_t> SelectedValue() const;
  std::optional<std::int32_t> ValueOfText(const std::string& text) const;
  int IndexOfValue(std::int32_t value) const;
  void WatchFocus(QWidget* widget);
  static void SetButtonChecked(QAbstractButton& button, bool checked);
  void OnDropDown(bool open);
  bool ColumnPresentation() const;
  // An arrow key pressed on the column's button from; false for a key that is no arrow.
  bool StepByArrow(int key, const QWidget* from);

  std::string windowText_, pressEnter_;
  Variant validItems_;
  bool handlingByDisplay_ = false;
  bool selectionModified_ = false;
  bool valueReceived_ = false;
  bool forceDisplay_ = true;
  bool dropDownOpen_ = false;
  std::optional<std::int32_t> lastReceived_;
  std::int32_t lastShown_ = -1;
  std::int32_t writing_ = 0;
  int comboSelection_ = -1;
  QPointer<QStackedWidget> stack_;
  QPointer<QComboBox> combo_;
  QPointer<QListWidget> list_;
  QPointer<QLabel> readOnly_;
  QPointer<QWidget> column_;
  std::vector<QPointer<QAbstractButton>> buttons_;
};

}  // namespace qv::display
