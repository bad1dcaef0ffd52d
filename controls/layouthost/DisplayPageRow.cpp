#include "controls/layouthost/DisplayPageRow.h"

#include <limits>
#include <optional>

#include <QLabel>
#include <QLineEdit>

#include "controls/common/display/LanguageText.h"
#include "controls/common/display/NumberText.h"
#include "controls/common/display/RangeDisplayCtrl.h"
#include "interfaces/layoutmodel/LayoutModelTypes.h"

#include "platform/com/errors/IgnoreErrors.h"

namespace qv::display {

DisplayPageRow::DisplayPageRow(const std::string& parameterId, std::int32_t parType, const std::string& labelRef,
                               const std::string& legend, const ObjectPtr& model) {
  for (CDisplayVariable* variable : {&value_, &unit_, &state_, &answered_}) variable->SetVarID(parameterId);
  // Units arrive in every language; the row shows the model's.
  TryStep([&] { value_.UpdateLanguage(model); });
  TryStep([&] {
    value_.LoadParameterInfo(parameterId, labelRef, legend, parType, model);
    value_.LoadParameterDatatype(parameterId, parType, model);
    value_.LoadParameterFormat(parameterId, parType, model);
    value_.LoadParameterType(parameterId, parType, model);
  });
}

DisplayPageRow::~DisplayPageRow() { Release(); }

bool DisplayPageRow::Observe(const ObjectPtr& sdkManager, std::int32_t slot) {
  const std::shared_ptr<ISDKObserverCallback> sink = shared_from_this();
  value_.SetObserverID(slot, kValueCallback);
  unit_.SetObserverID(slot, kUnitCallback);
  state_.SetObserverID(slot, kStateCallback);
  answered_.SetObserverID(slot, kAnsweredCallback);
  slot_ = slot;
  observed_ = value_.AttachObserver(value_.GetVarID(), sdkManager, sink, slot) == S_OK;
  if (observed_) value_.EnableObserver(slot);
  for (CDisplayVariable* attribute : {&unit_, &state_})
    if (attribute->AttachObserver(attribute->GetVarID(), sdkManager, sink, slot) == S_OK)
      attribute->EnableObserver(slot);
  // Enabled last: its current value comes after the value's and the state's.
  if (observed_ && answered_.AttachObserver(answered_.GetVarID(), sdkManager, sink, slot) == S_OK) {
    deviceAnswered_ = false;
    answered_.EnableObserver(slot);
  }
  return observed_;
}

void DisplayPageRow::Release() {
  valueListener_ = nullptr;
  value_.ReleaseObservers();
  unit_.ReleaseObservers();
  state_.ReleaseObservers();
  answered_.ReleaseObservers();
}

void DisplayPageRow::SetLabels(QLineEdit* value, QLabel* unit) {
  valueLabel_ = value;
  unitLabel_ = unit;
  value->setReadOnly(!Writable());
  QObject::connect(value, &QLineEdit::returnPressed, value, [this, value] { Write(value->text().toStdString()); });
}

void DisplayPageRow::SetProcessing(const ObjectPtr& sdkManager, const ObjectPtr& menu, const std::string& menuId) {
  processing_ = value_.SetSDKDDProcessing(sdkManager) == 0 && value_.SetDDMenuID(menu, menuId, slot_) == 0;
  if (valueLabel_) valueLabel_->setReadOnly(!Writable());
}

bool DisplayPageRow::Writable() const {
  return !locked_ && processing_ && observed_ && value_.GetHandlingType() != layout::kREADONLY;
}

void DisplayPageRow::SetLocked(bool locked) {
  locked_ = locked;
  if (valueLabel_) valueLabel_->setReadOnly(!Writable());
}

// Checked as the edit control checks its entry: a text that is no number of the type is not
// written (the plain text write took it as 0.0).
std::optional<Variant> DisplayPageRow::EntryValue(const std::string& text) const {
  switch (ValueClassOf(value_.GetVarType())) {
    case ValueClass::Floating:
      if (const auto number = TextToDouble(text)) return Variant(*number);
      return std::nullopt;
    case ValueClass::Signed: {
      const auto number = ParseIntegerText(text);
      if (number && *number >= std::numeric_limits<std::int32_t>::min() &&
          *number <= std::numeric_limits<std::int32_t>::max())
        return Variant(static_cast<std::int32_t>(*number));
      return std::nullopt;
    }
    case ValueClass::Unsigned: {
      const auto number = ParseIntegerText(text);
      if (number && *number >= 0 && *number <= std::numeric_limits<std::uint32_t>::max())
        return Variant(static_cast<std::int64_t>(*number));  // as WriteUnsigned sends it
      return std::nullopt;
    }
    default:
      return Variant(text);
  }
}

bool DisplayPageRow::Write(const std::string& text) {
  if (!Writable()) return false;
  const auto entry = EntryValue(text);
  bool written = false;
  if (entry && value_.BeginEdit(slot_) == 0) {
    written = value_.WriteValue(*entry, slot_, nullptr) == 0;
    value_.EndEdit(slot_);
  }
  // The editor shows the device's value again; a value the device took arrives as a change.
  if (valueLabel_) valueLabel_->setText(QString::fromStdString(valueText_));
  return written;
}

HRESULT DisplayPageRow::OnChange(std::int32_t callbackId, const Variant& value) {
  if (callbackId == kValueCallback) {
    // An enumeration shows its item's label, a value that is no item its number; a value the row
    // cannot show as text has arrived all the same: it shows none.
    std::string text;
    if (TryValue([&] { return value_.FormatValueText(text, value); }).value_or(E_FAIL) != S_OK &&
        TryValue([&] { return value_.FormatValue(text, value); }).value_or(E_FAIL) < 0)
      text.clear();
    // Shown as the display controls show it, without leading blanks.
    text.erase(0, text.find_first_not_of(' '));
    valueText_ = text;
    // An empty value is one not read yet.
    hasValue_ = !value.IsEmpty() && !value.IsNull();
    if (valueLabel_) valueLabel_->setText(QString::fromStdString(valueText_));
    if (valueListener_) valueListener_();
    return S_OK;
  }
  if (callbackId == kUnitCallback) {
    unitText_ = value.IsNull() || value.IsEmpty() ? std::string()
                                                  : SelectLanguageSegment(value.ToString(), value_.GetLanguage());
    if (unitLabel_) unitLabel_->setText(QString::fromStdString(unitText_));
    if (valueListener_) valueListener_();
    return S_OK;
  }
  if (callbackId == kStateCallback) {
    // [state picture, error code, error text]: the error picture ends the wait for a value.
    constexpr std::int32_t kErrorPicture = 1;
    const bool failed =
        TryValue([&] {
          return value.IsArray() && value.AsArray().At(value.AsArray().LBound()).ToLong() == kErrorPicture;
        }).value_or(false);
    if (failed != failed_) {
      failed_ = failed;
      if (valueListener_) valueListener_();
    }
    return S_OK;
  }
  if (callbackId == kAnsweredCallback) {
    // A manager that does not know the attribute delivers nothing to wait for.
    const bool answered = value.IsEmpty() || TryValue([&] { return value.ToLong() != 0; }).value_or(true);
    if (answered != deviceAnswered_) {
      deviceAnswered_ = answered;
      if (valueListener_) valueListener_();
    }
    return S_OK;
  }
  return S_FALSE;
}

}  // namespace qv::display
