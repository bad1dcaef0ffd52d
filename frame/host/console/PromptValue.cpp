/*
 * Turns a variable's value into the text a prompt shows, and the text typed at the prompt into a
 * value of the variable's type. Text types are handed to EnteredValue, while numbers are parsed,
 * unscaled and checked here. A refused entry comes back as an empty value with a reason, so a
 * caller looks at the reason before using the value. Neither direction stores anything in the
 * variable; that is left to the caller.
 */
#include "frame/host/console/PromptValue.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "frame/host/common/UnpaddedText.h"
#include "frame/host/dataset/EnteredValue.h"
#include "frame/host/dataset/TypeRanges.h"
#include "frame/host/dataset/VariableUnit.h"
#include "interfaces/gui/IDDDisplayText.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

namespace {

bool IsText(std::int32_t code) {
  return code == DDTypeCode::Ascii || code == DDTypeCode::PackedAscii || code == DDTypeCode::Password;
}

// Every code but the two floating-point ones counts as whole, so an index or bit enumeration is
// rounded as well.
bool IsWhole(std::int32_t code) { return code != DDTypeCode::Float && code != DDTypeCode::Double; }

bool IsUnsigned(std::int32_t code) {
  return code == DDTypeCode::Unsigned || code == DDTypeCode::Index || code == DDTypeCode::BitEnumerated;
}

// Whether a whole number fits the bytes of its type (an index is checked against its valid indexes
// alone, so its size is checked here).
bool FitsSize(const DDTypeInfo& type, double number) {
  const std::int32_t size = type.Size();
  // Other sizes are not bounded here; CheckValue alone decides for them.
  if (size < 1 || size > 4) return true;
  if (IsUnsigned(type.TypeCode())) return number >= 0 && number <= std::ldexp(1.0, 8 * size) - 1;
  if (type.TypeCode() == DDTypeCode::Integer) {
    // Two's complement: 2 bytes give a limit of 32768, so -32768 to 32767 fits.
    const double limit = std::ldexp(1.0, 8 * size - 1);
    return number >= -limit && number <= limit - 1;
  }
  return true;
}

// The factor from the stored value to the shown one; 1 when the type gives none that is usable.
double Scale(const DDTypeInfo& type) {
  if (type.ScalingFactor().IsEmpty()) return 1.0;
  const auto factor = TryValue([&] { return type.ScalingFactor().ToDouble(); });
  // The typed number is divided by this factor, so zero, a negative, NaN or infinity must not get
  // through.
  return factor && std::isfinite(*factor) && *factor > 0.0 ? *factor : 1.0;
}

// What the variable holds, in engineering units: the device data's ranges, else the size of a
// whole-number type, else the range of a float.
std::string Holds(const DDTypeInfo& type, double scale, const std::string& unit) {
  const std::string suffix = unit.empty() ? "" : " " + unit;
  const std::string text = TypeRanges(type, scale, unit);
  if (!text.empty()) return text;
  const std::int32_t size = type.Size();
  if (IsUnsigned(type.TypeCode()) && size >= 1 && size <= 4) {
    // The limits are scaled because the user types shown values: one unsigned byte with factor 0.1
    // reads "from 0 to 25.5".
    return "from 0 to " + RangeNumber((std::ldexp(1.0, 8 * size) - 1) * scale) + suffix;
  }
  if (type.TypeCode() == DDTypeCode::Integer && size >= 1 && size <= 4) {
    const double limit = std::ldexp(1.0, 8 * size - 1);
    return "from " + RangeNumber(-limit * scale) + " to " + RangeNumber((limit - 1) * scale) + suffix;
  }
  return type.TypeCode() == DDTypeCode::Float ? "a number within the range of a float" : "a number";
}

PromptEntry TextEntry(const DDVariable& variable, const IDDDisplayTextPtr& texts, const std::string& text) {
  const auto english = [&](const std::string& label) { return texts->LanguageText(label, "en"); };
  try {
    const std::string label = english(variable.Label());
    // EnteredValue refuses by throwing; the catch below turns the error's description into the
    // reason.
    return {EnteredValue(variable, label.empty() ? "value" : label, text, english), {}};
  } catch (const ComError& refused) {
    return {Variant(), refused.Description()};
  }
}

}  // namespace

std::string PromptShownValue(const DDVariablePtr& variable, const IDDDisplayTextPtr& texts,
                             const std::string& language) {
  if (variable->Value().IsEmpty()) return {};
  // When the display text fails, the plain value stands in, and an empty string if that fails too.
  const std::string shown = TryValue([&] {
                              return texts->VariableDisplayString(variable);
                            }).value_or(TryValue([&] { return variable->Value().ToString(); }).value_or(""));
  const auto& type = variable->TypeInfo();
  if (!type || IsText(type->TypeCode())) return UnpaddedText(shown);
  if (type->TypeCode() == DDTypeCode::Enumerated) return shown;
  const std::string unit = VariableUnit(nullptr, texts, nullptr, variable, language);
  return unit.empty() ? shown : shown + " " + unit;
}

PromptEntry PromptEnteredValue(const DDVariablePtr& variable, const IDDDisplayTextPtr& texts, const std::string& text,
                               const std::string& language) {
  // The type info must exist: Enter stores the answer directly when there is none and never gets
  // here.
  const auto& type = *variable->TypeInfo();
  const std::int32_t code = type.TypeCode();
  if (IsText(code)) return TextEntry(*variable, texts, text);

  const std::string quoted = QuotedInput(text);
  double typed = 0.0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, typed);
  if (error == std::errc::result_out_of_range) return {Variant(), quoted + " is out of range"};
  // The whole text must be consumed, so "12abc" is refused; from_chars also accepts "inf" and
  // "nan", which the finite check stops.
  if (error != std::errc() || stop != end || !std::isfinite(typed)) return {Variant(), quoted + " is not a number"};

  // The device stores the shown value divided by the scaling factor; a whole-number type keeps the
  // nearest whole value.
  const double scale = Scale(type);
  const double stored = typed / scale;
  Variant value;
  if (code == DDTypeCode::Float) {
    // Converting a double beyond float's range is undefined, so it stays a double and is refused
    // by the range check below.
    if (std::fabs(stored) > std::numeric_limits<float>::max()) value = Variant(stored);
    else value = Variant(static_cast<float>(stored));
  } else if (!IsWhole(code)) {
    value = Variant(stored);
  } else {
    const double nearest = std::round(stored);
    // Unscaled, 2.5 is refused. With a factor, rounding is needed: 0.3 / 0.1 gives slightly less
    // than 3 in binary and must store 3.
    if (scale == 1.0 && nearest != stored) return {Variant(), quoted + " is not a whole number"};
    const bool fitsLong =
        nearest >= std::numeric_limits<std::int32_t>::min() && nearest <= std::numeric_limits<std::int32_t>::max();
    // A 4-byte unsigned value such as 3000000000 exceeds a signed 32-bit integer and is carried as
    // a double.
    value = fitsLong ? Variant(static_cast<std::int32_t>(nearest)) : Variant(nearest);
  }
  const bool fits = code == DDTypeCode::Float ? std::fabs(stored) <= std::numeric_limits<float>::max()
                                              : !IsWhole(code) || FitsSize(type, std::round(stored));
  // The size check comes first, since CheckValue tests an index only against its valid indexes.
  if (!fits || !variable->CheckValue(value, true)) {
    const std::string unit = VariableUnit(nullptr, texts, nullptr, variable, language);
    return {Variant(), quoted + " is outside what it holds: " + Holds(type, scale, unit)};
  }
  return {value, {}};
}

}  // namespace qv
