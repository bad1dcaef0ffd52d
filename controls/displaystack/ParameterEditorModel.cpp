#include "controls/displaystack/ParameterEditorModel.h"

#include "controls/displaystack/DisplayModel.h"
#include "platform/automation/Conversions.h"
#include "platform/com/errors/ComError.h"

namespace qv {
namespace {

constexpr std::int32_t kRed = 0x0000FF;
constexpr std::int32_t kBlue = 0xC00000;
constexpr std::int32_t kGrey = 0x808080;
constexpr const char* kMasked = "********";

std::size_t ListIndex(std::int32_t index, std::size_t count) {
  if (index < 0 || static_cast<std::size_t>(index) >= count) {
    throw ComError(VbError(VbErrorCode::SubscriptOutOfRange), "KVXDisplay", "List index out of range");
  }
  return static_cast<std::size_t>(index);
}

}  // namespace

std::string ParameterEditorModel::ValueText() {
  if (passwordMode_) return text_.empty() ? std::string{} : kMasked;
  return text_;
}

std::int32_t ParameterEditorModel::ValueForeColor() {
  if (check_ != crOk || (state_ & (psError | psOutOfRange | psCheckFailed)) != 0) return kRed;
  if (valueChanged_ || (state_ & (psChangedByUser | psWritePending)) != 0) return kBlue;
  if (ReadOnly()) return kGrey;
  return kColorWindowText;
}

bool ParameterEditorModel::ReadOnly() const noexcept { return (state_ & psReadOnly) != 0; }

void ParameterEditorModel::SetState(std::int32_t paramState) {
  state_ = paramState;
  Changed();
}

void ParameterEditorModel::SetIcon2ToolTip(const std::string& value) {
  icon2ToolTip_ = value;
  Changed();
}

void ParameterEditorModel::SetValueKind(std::int32_t value) {
  if (settings_.kind == value) return;
  settings_.kind = value;
  text_ = ParameterInput::TextOf(settings_, given_);
  Changed();
}

void ParameterEditorModel::SetLabelCaption(const std::string& value) {
  label_ = value;
  Changed();
}

void ParameterEditorModel::SetHelpText(const std::string& value) {
  help_ = value;
  Changed();
}

void ParameterEditorModel::SetShowUnit(bool value) {
  showUnit_ = value;
  Changed();
}

void ParameterEditorModel::SetUnitText(const std::string& value) {
  unit_ = value;
  Changed();
}

void ParameterEditorModel::SetListCount(std::int16_t value) {
  const std::size_t count = value < 0 ? 0 : static_cast<std::size_t>(value);
  settings_.listTexts.resize(count);
  itemData_.resize(count);
  Changed();
}

Variant ParameterEditorModel::ListText(std::int32_t index) {
  return Variant(settings_.listTexts[ListIndex(index, settings_.listTexts.size())]);
}

void ParameterEditorModel::SetListText(std::int32_t index, const Variant& value) {
  // Setting the entry after the last one adds it, as a list box does.
  if (index == static_cast<std::int32_t>(settings_.listTexts.size())) SetListCount(static_cast<std::int16_t>(index + 1));
  settings_.listTexts[ListIndex(index, settings_.listTexts.size())] = CStr(value);
  if (!valueChanged_) text_ = ParameterInput::TextOf(settings_, given_);
  Changed();
}

Variant ParameterEditorModel::ItemData(std::int32_t index) { return itemData_[ListIndex(index, itemData_.size())]; }

void ParameterEditorModel::SetItemData(std::int32_t index, const Variant& value) {
  if (index == static_cast<std::int32_t>(itemData_.size())) SetListCount(static_cast<std::int16_t>(index + 1));
  itemData_[ListIndex(index, itemData_.size())] = value;
}

void ParameterEditorModel::SetValueFormat(const std::string& value) {
  settings_.valueFormat = value;
  if (!valueChanged_) text_ = ParameterInput::TextOf(settings_, given_);
  Changed();
}

void ParameterEditorModel::SetPasswordMode(bool value) {
  passwordMode_ = value;
  Changed();
}

void ParameterEditorModel::SetShownCheckValue(std::int32_t value) {
  shownCheck_ = value;
  Changed();
}

void ParameterEditorModel::SetAlwaysEditing(bool value) {
  alwaysEditing_ = value;
  Changed();
}

void ParameterEditorModel::SetSelection(std::int32_t start, std::int32_t length) {
  selectionStart_ = start;
  selectionLength_ = length;
  selectionPending_ = true;
  Changed();
}

bool ParameterEditorModel::TakeSelection(std::int32_t& start, std::int32_t& length) {
  if (!selectionPending_) return false;
  selectionPending_ = false;
  start = selectionStart_;
  length = selectionLength_;
  return true;
}

void ParameterEditorModel::Give(const Variant& value) {
  given_ = value;
  edited_ = value;
  text_ = ParameterInput::TextOf(settings_, value);
  valueChanged_ = false;
  const bool checkChanged = check_ != crOk;
  check_ = crOk;
  Changed();
  if (checkChanged) {
    if (auto display = Display()) display->CheckChanged(*this);
  }
}

void ParameterEditorModel::Edited(std::string text) {
  if (ReadOnly() || !Enabled()) return;
  const InputCheck check = ParameterInput::Check(settings_, text);
  text_ = std::move(text);
  edited_ = check.value;
  valueChanged_ = true;
  const bool checkChanged = check.result != check_;
  check_ = check.result;
  if (check_ != crOk) shownCheck_ = check_;
  Changed();
  auto display = Display();
  if (!display) return;
  if (checkChanged) display->CheckChanged(*this);
  display->ValueEdited(*this);
}

void ParameterEditorModel::UserType(std::string_view text) { Edited(ParameterInput::Normalise(settings_, text)); }

void ParameterEditorModel::UserChoose(std::int32_t position) {
  if (position < 0 || static_cast<std::size_t>(position) >= settings_.listTexts.size()) return;
  Edited(settings_.listTexts[static_cast<std::size_t>(position)]);
}

void ParameterEditorModel::UserSetBit(std::int32_t bit, bool on) {
  std::string bits = text_;
  bits.resize(settings_.listTexts.size(), '0');
  if (bit < 0 || static_cast<std::size_t>(bit) >= bits.size()) return;
  bits[static_cast<std::size_t>(bit)] = on ? '1' : '0';
  Edited(bits);
}

}  // namespace qv
