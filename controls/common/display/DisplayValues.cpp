// CDisplayVariable: received values turned into display text, LED state codes, and the typed
// writes inside an edit phase.

#include <cctype>
#include <cmath>

#include "controls/base/CQXDtmBase.h"
#include "controls/common/display/DateTimeValue.h"
#include "controls/common/display/DisplayVariable.h"
#include "controls/common/display/NumberText.h"
#include "interfaces/layoutmodel/LayoutModelTypes.h"
#include "platform/automation/CFormat.h"
#include "platform/com/errors/ComError.h"
#include "platform/automation/Conversions.h"
#include "platform/com/errors/IgnoreErrors.h"

namespace qv::display {

using namespace qv::layout;

namespace {

enum class ValuePath { Number, UnsignedNumber, DateTime, Password, Text };

ValuePath PathOf(std::int32_t varType) {
  switch (varType) {
    case TYPE_DD_FLOAT:
    case TYPE_DD_DOUBLE:
    case TYPE_DD_INT8:
    case TYPE_DD_INT16:
    case TYPE_DD_INT24:
    case TYPE_DD_INT32:
      return ValuePath::Number;
    case TYPE_DD_UINT8:
    case TYPE_DD_UINT16:
    case TYPE_DD_UINT24:
    case TYPE_DD_UINT32:
    case TYPE_DD_ULONG:
    case TYPE_DD_INDEX:
      return ValuePath::UnsignedNumber;
    case TYPE_DD_DATE:
    case TYPE_DD_TIME:
    case TYPE_DD_DATETIME:
    case TYPE_DD_TIMEVALUE:
    case TYPE_DD_DURATION:
      return ValuePath::DateTime;
    case TYPE_DD_PASSWORD:
      return ValuePath::Password;
    default:
      return varType >= TYPE_DD_INT8_FP && varType <= TYPE_DD_UINT32_FP ? ValuePath::Number : ValuePath::Text;
  }
}

bool IsFloating(std::int32_t varType) {
  return varType == TYPE_DD_FLOAT || varType == TYPE_DD_DOUBLE ||
         (varType >= TYPE_DD_INT8_FP && varType <= TYPE_DD_UINT32_FP);
}

std::string TrimRight(std::string text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  return text;
}

std::string Trim(const std::string& text) {
  std::size_t begin = 0;
  while (begin < text.size() && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  return TrimRight(text.substr(begin));
}

std::size_t Characters(const std::string& text) {
  std::size_t count = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

// A layout format the printer takes: one conversion, no "*". Anything else is shown unformatted.
bool IsSingleConversion(const std::string& format) {
  if (format.find('*') != std::string::npos) return false;
  std::size_t conversions = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    if (i + 1 < format.size() && format[i + 1] == '%') {
      ++i;
      continue;
    }
    ++conversions;
  }
  return conversions <= 1;
}

std::string PlainText(const Variant& value) {
  return TryValue([&] { return CStr(value); }).value_or(std::string());
}

// The special texts of not-a-number and the infinities; nothing for another value.
std::optional<std::string> SpecialText(const Variant& value) {
  if (!value.IsNumberKind()) return std::nullopt;
  const double number = value.RealValue();
  if (value.VarType() != VT_R4 && value.VarType() != VT_R8) return std::nullopt;
  if (std::isnan(number)) return std::string(CQXDtmBase::ccNaN);
  if (std::isinf(number)) return std::string(number > 0 ? CQXDtmBase::ccInfinitePlus : CQXDtmBase::ccInfiniteMinus);
  std::string display;
  if (CQXDtmBase::isNaN(PlainText(value), display)) return display;
  return std::nullopt;
}

// The value as an unsigned 32-bit number: a Long read as its 32 bits, any other kind (a 64-bit
// integer or a double beyond the Long range included) when it lies from 0 to 2^32 - 1.
std::optional<std::int64_t> UnsignedValue(const Variant& value) {
  if (value.VarType() == VT_I4) return static_cast<std::int64_t>(static_cast<std::uint32_t>(value.WholeValue()));
  const auto whole = TryValue([&] { return CLngLng(value); });
  if (!whole || *whole < 0 || *whole > std::int64_t{UINT32_MAX}) return std::nullopt;
  return whole;
}

}  // namespace

std::string CDisplayVariable::FormatFloat(double v) const {
  std::string lowered;
  for (const char c : format_)
    if (c != '%') lowered += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string result;
  if (!format_.empty() && lowered != "g") {
    if (!IsSingleConversion(format_)) return PlainText(Variant(v));
    result = CFormat(format_, v);
    if (conditionalFormat_ == 0 && Characters(result) > 16 && format_ == "f") result = CFormat("%E", v);
  } else {
    int e = v == 0 ? 0 : static_cast<int>(std::log10(std::fabs(v)));
    if (-3 < e && e < 7) {
      if (e == 6) {
        result = CFormat("%1f", v);
        const std::size_t point = result.find('.');
        if (point != std::string::npos && point > 0) result.erase(point);
      } else {
        if (e <= 0 && std::fabs(v) > 0 && std::fabs(v) < 1) --e;
        result = CFormat("%." + std::to_string(7 - e - 1) + "f", v);
      }
    } else {
      result = CFormat("%.6E", v);
      const std::size_t mark = result.find('E');
      if (mark != std::string::npos && mark > 0 && mark + 2 < result.size() &&
          (result[mark + 1] == '+' || result[mark + 1] == '-') && result[mark + 2] == '0')
        result.erase(mark + 2, 1);
    }
  }
  result = WithoutSignOfZero(std::move(result));
  const std::string& separator = DisplayLocale().decimalSeparator;
  if (!separator.empty() && separator != ".")
    for (std::size_t at = result.find('.'); at != std::string::npos; at = result.find('.', at + separator.size()))
      result.replace(at, 1, separator);
  return result;
}

HRESULT CDisplayVariable::FormatInteger(std::string& text, const Variant& value, bool isUnsigned) const {
  std::string conversion;
  for (const char c : format_) conversion += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (conversion.size() >= 2) {
    conversion = TrimRight(conversion);
    if (!conversion.empty()) conversion = conversion.substr(conversion.size() - 1);
  }
  if (conversion == "E" || conversion == "F" || conversion == "G") {
    if (const auto number = TryValue([&] { return CDbl(value); })) text = FormatFloat(*number);
    return S_OK;
  }
  const auto whole = isUnsigned ? UnsignedValue(value) : TryValue([&] { return std::int64_t{CLng(value)}; });
  if (!whole) return VbError(VbErrorCode::TypeMismatch);
  const std::int64_t number = *whole;
  if (format_.empty()) {
    text = std::to_string(number);
    return S_OK;
  }
  if (!IsSingleConversion(format_)) return S_OK;
  text = CFormatInteger(format_, number);
  const char last = static_cast<char>(std::toupper(static_cast<unsigned char>(format_.back())));
  if (last == 'X') text = "0x" + text;
  return S_OK;
}

HRESULT CDisplayVariable::FormatValue(std::string& text, const Variant& value) const {
  switch (PathOf(varType_)) {
    case ValuePath::Number:
    case ValuePath::UnsignedNumber: {
      const bool isUnsigned = PathOf(varType_) == ValuePath::UnsignedNumber;
      text = PlainText(value);
      if (isUnsigned && value.VarType() == VT_I4) text = std::to_string(static_cast<std::uint32_t>(value.WholeValue()));
      if (const auto special = SpecialText(value)) {
        text = *special;
        return S_OK;
      }
      if (IsFloating(varType_)) {
        if (const auto number = TryValue([&] { return CDbl(value); })) text = FormatFloat(*number);
        return S_OK;
      }
      return FormatInteger(text, value, isUnsigned);
    }
    case ValuePath::DateTime: {
      // A date not read yet (or whose read failed) is no value, not a value of another kind.
      if (value.IsEmpty()) {
        text.clear();
        return S_OK;
      }
      CDateTimeValue date;
      const auto& locale = DisplayLocale();
      if (date.FromVariant(varType_, value)) {
        text = date.ToText(varType_, locale.shortDate, locale.timeFormat, locale.am, locale.pm);
        return S_OK;
      }
      // A date value of the right kind that names no day is no value at all.
      if ((varType_ == TYPE_DD_DATE && value.IsNumberKind()) ||
          (varType_ == TYPE_DD_DATETIME && value.VarType() == VT_I8)) {
        text.clear();
        return E_INVALIDARG;
      }
      text = TrimRight(PlainText(value)) + " (unhandled VT " + std::to_string(value.VarType()) + ")";
      return S_OK;
    }
    case ValuePath::Password:
      text = std::string(Characters(PlainText(value)), '*');
      return S_OK;
    case ValuePath::Text:
      text = TrimRight(PlainText(value));
      return S_OK;
  }
  return S_OK;
}

HRESULT CDisplayVariable::FormatValueText(std::string& text, const Variant& value) const {
  try {
    if (varType_ >= TYPE_DD_ENUM8 && varType_ <= TYPE_DD_ENUM32) {
      text.clear();
      const auto number = TryValue([&] { return CLng(value); });
      if (!number) return VbError(VbErrorCode::TypeMismatch);
      return enumItems_.LabelOf(*number, text) ? S_OK : S_FALSE;
    }
    if (varType_ >= TYPE_DD_BIT_ENUM8 && varType_ <= TYPE_DD_BIT_ENUM32) {
      text.clear();
      const auto number = TryValue([&] { return CLng(value); });
      if (!number) return VbError(VbErrorCode::TypeMismatch);
      for (const auto& item : enumItems_.Current()) {
        if ((item.value & *number) == 0) continue;
        if (!text.empty()) text += " | ";
        text += Trim(item.label);
      }
      return S_OK;
    }
    return FormatValue(text, value);
  } catch (const ComError&) {
    return E_FAIL;  // a value its type cannot be converted to
  }
}

HRESULT CDisplayVariable::GetStateCode(std::int32_t& code, const Variant& value) const {
  constexpr std::int32_t kGreen = 12, kYellow = 13, kRed = 14;
  if (IsFloating(varType_)) {
    code = kYellow;
    return S_OK;
  }
  const bool integer = (varType_ >= TYPE_DD_INT8 && varType_ <= TYPE_DD_ULONG) || varType_ == TYPE_DD_INDEX ||
                       varType_ == TYPE_DD_ENUM8 || varType_ == TYPE_DD_ENUM16 || varType_ == TYPE_DD_ENUM32;
  const bool lenient = varType_ == TYPE_DD_ENUM24 || (varType_ >= TYPE_DD_BIT_ENUM8 && varType_ <= TYPE_DD_BIT_ENUM32);
  if (integer || lenient) {
    const auto number = TryValue([&] { return CLng(value); });
    if (!number) {
      if (integer) return VbError(VbErrorCode::TypeMismatch);
      code = kYellow;
      return S_OK;
    }
    code = *number != 0 ? kRed : kGreen;
    return S_OK;
  }
  code = kRed;
  return S_OK;
}

bool CDisplayVariable::CanProcess(std::int32_t status) const {
  return processing_ && status >= 0 && status <= 1 && slots_[status].item && menus_[status];
}

int CDisplayVariable::BeginEdit(std::int32_t status) {
  if (editPhase_ || !CanProcess(status)) return 1;
  processing_->BeginEdit(menus_[status], slots_[status].item, 0);
  editPhase_ = true;
  return 0;
}

int CDisplayVariable::EndEdit(std::int32_t status) {
  if (!editPhase_ || !CanProcess(status)) return 1;
  processing_->EndEdit(menus_[status], slots_[status].item, 0);
  editPhase_ = false;
  return 0;
}

int CDisplayVariable::WriteValue(const Variant& value, std::int32_t status, const ObjectPtr& statusSink) {
  if (!editPhase_ || !CanProcess(status)) return 1;
  processing_->Write(menus_[status], slots_[status].item, value,
                     std::dynamic_pointer_cast<ISDKAsyncStatus>(statusSink));
  return 0;
}

int CDisplayVariable::WriteDouble(double value, std::int32_t status, const ObjectPtr& statusSink) {
  return WriteValue(Variant(value), status, statusSink);
}

int CDisplayVariable::WriteUnsigned(std::uint32_t value, std::int32_t status, const ObjectPtr& statusSink) {
  // Unsigned 32-bit values travel as a LongLong, the automation layer having no unsigned kind.
  return WriteValue(Variant(static_cast<std::int64_t>(value)), status, statusSink);
}

int CDisplayVariable::WriteInteger(std::int32_t value, std::int32_t status, const ObjectPtr& statusSink) {
  return WriteValue(Variant(value), status, statusSink);
}

int CDisplayVariable::WriteText(const std::string& text, std::int32_t status, const ObjectPtr& statusSink) {
  // A text that is no number is refused, not written as 0.0.
  if (varType_ == TYPE_DD_FLOAT || varType_ == TYPE_DD_DOUBLE) {
    const auto number = TextToDouble(text);
    return number ? WriteDouble(*number, status, statusSink) : 1;
  }
  return WriteValue(Variant(text), status, statusSink);
}

}  // namespace qv::display
