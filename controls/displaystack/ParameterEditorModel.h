#pragma once
// The control of a parameter item without its widgets: settings, the value given and the value the
// user edits, the input check, and what the user does (type, choose, tick a bit).

#include <vector>

#include "controls/displaystack/ItemControlModel.h"
#include "controls/displaystack/ParameterInput.h"
#include "interfaces/displaystack/IParameterEditor.h"

namespace qv {

class ParameterEditorModel : public ItemControlModel, public IParameterEditor {
public:
  using ItemControlModel::ItemControlModel;

  std::string ValueText() override;
  std::int32_t ValueForeColor() override;
  std::string Icon2ToolTip() override { return icon2ToolTip_; }
  void SetIcon2ToolTip(const std::string& value) override;
  bool ValueChanged() override { return valueChanged_; }
  Variant Value() override { return valueChanged_ ? edited_ : given_; }
  std::int32_t ValueKind() override { return settings_.kind; }
  void SetValueKind(std::int32_t value) override;
  std::string LabelCaption() override { return label_; }
  void SetLabelCaption(const std::string& value) override;
  std::string HelpText() override { return help_; }
  void SetHelpText(const std::string& value) override;
  bool UpperCase() override { return settings_.upperCase; }
  void SetUpperCase(bool value) override { settings_.upperCase = value; }
  std::int16_t MaxLength() override { return settings_.maxLength; }
  void SetMaxLength(std::int16_t value) override { settings_.maxLength = value; }
  std::string ValueRule() override { return settings_.valueRule; }
  void SetValueRule(const std::string& value) override { settings_.valueRule = value; }
  std::string AllowedChars() override { return settings_.allowedChars; }
  void SetAllowedChars(const std::string& value) override { settings_.allowedChars = value; }
  bool ShowUnit() override { return showUnit_; }
  void SetShowUnit(bool value) override;
  std::string UnitText() override { return unit_; }
  void SetUnitText(const std::string& value) override;
  std::int16_t ListCount() override { return static_cast<std::int16_t>(settings_.listTexts.size()); }
  void SetListCount(std::int16_t value) override;
  Variant ListText(std::int32_t index) override;
  void SetListText(std::int32_t index, const Variant& value) override;
  Variant ItemData(std::int32_t index) override;
  void SetItemData(std::int32_t index, const Variant& value) override;
  std::string ValueFormat() override { return settings_.valueFormat; }
  void SetValueFormat(const std::string& value) override;
  bool PasswordMode() override { return passwordMode_; }
  void SetPasswordMode(bool value) override;
  std::int32_t CheckValue() override { return check_; }
  std::int32_t ShownCheckValue() override { return shownCheck_; }
  void SetShownCheckValue(std::int32_t value) override;
  bool AlwaysEditing() override { return alwaysEditing_; }
  void SetAlwaysEditing(bool value) override;
  void SetSelection(std::int32_t start, std::int32_t length) override;
  bool KeepsEnterKey() override { return dropDownOpen_; }

  // Given by the item.
  void Give(const Variant& value);
  const Variant& Given() const noexcept { return given_; }
  void SetState(std::int32_t paramState);
  bool ReadOnly() const noexcept;

  // What the user does; each raises the item's change events.
  void UserType(std::string_view text);
  void UserChoose(std::int32_t position);
  void UserSetBit(std::int32_t bit, bool on);
  void SetDropDownOpen(bool open) { dropDownOpen_ = open; }

  // The selection asked for since the widget last took it: start and length (-1: to the end).
  bool TakeSelection(std::int32_t& start, std::int32_t& length);
  // The text in the editor (unmasked), and the selection last asked for.
  const std::string& EditText() const noexcept { return text_; }
  std::int32_t SelectionStart() const noexcept { return selectionStart_; }
  std::int32_t SelectionLength() const noexcept { return selectionLength_; }
  const EditorSettings& Settings() const noexcept { return settings_; }

private:
  void Edited(std::string text);

  EditorSettings settings_;
  std::vector<Variant> itemData_;
  std::string label_;
  std::string help_;
  std::string unit_;
  std::string icon2ToolTip_;
  bool showUnit_ = false;
  bool passwordMode_ = false;
  bool alwaysEditing_ = false;
  bool dropDownOpen_ = false;
  Variant given_;
  Variant edited_;
  std::string text_;
  bool valueChanged_ = false;
  std::int32_t check_ = crOk;
  std::int32_t shownCheck_ = crOk;
  std::int32_t state_ = 0;
  std::int32_t selectionStart_ = 0;
  std::int32_t selectionLength_ = 0;
  bool selectionPending_ = false;
};

}  // namespace qv
