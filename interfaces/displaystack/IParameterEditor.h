#pragma once
// IParameterEditor: the control of a parameter item: label, value editor, unit and state icon.
// The editor checks what the user types against its settings (kind, rule, characters, length).

#include <cstdint>
#include <string>

#include "interfaces/displaystack/IItemControl.h"
#include "platform/automation/Variant.h"

namespace qv {

class IParameterEditor : public virtual IItemControl {
public:
  // The value as the editor shows it (formatted, or "****" in password mode).
  virtual std::string ValueText() = 0;
  // Colour of the value (OLE colour), following the item's state bits.
  virtual std::int32_t ValueForeColor() = 0;
  // Tool tip of the state icon.
  virtual std::string Icon2ToolTip() = 0;
  virtual void SetIcon2ToolTip(const std::string& value) = 0;
  // True once the user changed the value and until a new value is given.
  virtual bool ValueChanged() = 0;
  // The edited value, by kind: text (0, 9, 10), Long (2), Double (4), Date (6), list position (8).
  virtual Variant Value() = 0;
  virtual std::int32_t ValueKind() = 0;
  virtual void SetValueKind(std::int32_t value) = 0;
  virtual std::string LabelCaption() = 0;
  virtual void SetLabelCaption(const std::string& value) = 0;
  virtual std::string HelpText() = 0;
  virtual void SetHelpText(const std::string& value) = 0;
  virtual bool UpperCase() = 0;
  virtual void SetUpperCase(bool value) = 0;
  // Maximum number of characters; 0 for no limit.
  virtual std::int16_t MaxLength() = 0;
  virtual void SetMaxLength(std::int16_t value) = 0;
  // Accepted ranges, "lo..hi" joined by ";" (either limit may be missing).
  virtual std::string ValueRule() = 0;
  virtual void SetValueRule(const std::string& value) = 0;
  // Accepted characters; "a-z" stands for a range; empty accepts all.
  virtual std::string AllowedChars() = 0;
  virtual void SetAllowedChars(const std::string& value) = 0;
  virtual bool ShowUnit() = 0;
  virtual void SetShowUnit(bool value) = 0;
  virtual std::string UnitText() = 0;
  virtual void SetUnitText(const std::string& value) = 0;
  // Entries of a list (kind 8) or bits of a bit list (kind 9), indexed from 0.
  virtual std::int16_t ListCount() = 0;
  virtual void SetListCount(std::int16_t value) = 0;
  virtual Variant ListText(std::int32_t index) = 0;
  virtual void SetListText(std::int32_t index, const Variant& value) = 0;
  virtual Variant ItemData(std::int32_t index) = 0;
  virtual void SetItemData(std::int32_t index, const Variant& value) = 0;
  // A number pattern ("0.00") or, for a time text, the DD time format.
  virtual std::string ValueFormat() = 0;
  virtual void SetValueFormat(const std::string& value) = 0;
  virtual bool PasswordMode() = 0;
  virtual void SetPasswordMode(bool value) = 0;
  // The result of the current input check (enumCheckResult); 0 when accepted.
  virtual std::int32_t CheckValue() = 0;
  // The check shown on the control: the failure mark stays until it is set to 0.
  virtual std::int32_t ShownCheckValue() = 0;
  virtual void SetShownCheckValue(std::int32_t value) = 0;
  // The editor stays open for input without a click (message boxes).
  virtual bool AlwaysEditing() = 0;
  virtual void SetAlwaysEditing(bool value) = 0;
  // Selects characters of the text (length -1: to the end).
  virtual void SetSelection(std::int32_t start, std::int32_t length) = 0;
  // True while the editor uses Enter itself (an open drop-down list or calendar).
  virtual bool KeepsEnterKey() = 0;
};

using IParameterEditorPtr = std::shared_ptr<IParameterEditor>;

}  // namespace qv
