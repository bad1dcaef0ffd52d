/*
 * Works out the scale ranges of the bar and trend views. Both range functions start from the
 * variable's scaled value, round it or the data ends up to a power of ten for the visible range,
 * and collect the type's limits in a Limits object for the full range. CompleteRange then fills in
 * whatever is still empty.
 */
#include "Ctrl/common/RangeCalc.h"

#include <cmath>

#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDBitEnumValue.h"
#include "platform/fieldtypes/DDBitEnumValueList.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDEnumValueList.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv::RangeCalc {
namespace {

constexpr double kNoRangeLimit = 1000000.0;
constexpr double kEmptyScaleLimit = 50.0;

// Starts as a single point, the current value, and only ever grows. Equal ends at the finish
// therefore mean that the type added nothing beyond that value.
struct Limits {
  double min;
  double max;
  void Widen(double low, double high) {
    min = std::min(min, low);
    max = std::max(max, high);
  }
};

double Power10(int exponent) { return std::pow(10.0, exponent); }

// The variable's range limits (each scaled) widen the limits; reading stops at the first failure.
void WidenByRanges(const DDVariablePtr& variable, Limits& limits) {
  const auto type = variable ? variable->TypeInfo() : nullptr;
  if (!type) return;
  TryStep([&] {
    // The upper index is inclusive. Limits read before a failure stay in force, because they are
    // written straight into the caller's object.
    for (std::int32_t i = 0; i <= type->RangeUpperIndex(); ++i) {
      if (const Variant low = type->MinValue(i); !low.IsNull())
        limits.min = std::min(limits.min, ScaledValue(variable, low));
      if (const Variant high = type->MaxValue(i); !high.IsNull())
        limits.max = std::max(limits.max, ScaledValue(variable, high));
    }
  });
}

// A trend curve's value ranges: enumerations count each value +-1, bit enumerations each mask
// from mask - 1, other types their range limits.
void WidenByCurveRanges(const DDVariablePtr& variable, Limits& limits) {
  const auto type = variable ? variable->TypeInfo() : nullptr;
  if (!type) return;
  // A type without its type flag is handled as a float, so its range limits are used and not its
  // enumerations.
  const std::int32_t code = type->TypeFlag() ? type->TypeCode() : DDTypeCode::Float;
  if (code == DDTypeCode::Enumerated) {
    if (const auto values = type->EnumValues()) {
      for (const auto& value : values->Items()) {
        const double e = value->Value();
        // With unscaled values 0 to 3 the limits reach from -1 to 4, which leaves room beside the
        // outermost values.
        limits.Widen(ScaledValue(variable, Variant(e - 1)), ScaledValue(variable, Variant(e + 1)));
      }
    }
  } else if (code == DDTypeCode::BitEnumerated) {
    if (const auto values = type->BitEnumValues()) {
      for (const auto& value : values->Items()) {
        const double m = value->Mask();
        // Unscaled masks 1, 2 and 4 add 0..1, 1..2 and 3..4, so together they span 0 to 4.
        limits.Widen(ScaledValue(variable, Variant(m - 1)), ScaledValue(variable, Variant(m)));
      }
    }
  } else {
    WidenByRanges(variable, limits);
  }
}

// An empty visible range takes the full range, else -50..50; no full range gives +-1000000.
void CompleteRange(ScaleRange& range, const Limits& full) {
  // For value 0 and limits -20..80 the visible range becomes -20..80. Without limits it becomes
  // -50..50 and the full range -1000000..1000000.
  if (range.scaleMin == range.scaleMax) {
    if (full.min != full.max) {
      range.scaleMin = full.min;
      range.scaleMax = full.max;
    } else {
      range.scaleMin = -kEmptyScaleLimit;
      range.scaleMax = kEmptyScaleLimit;
    }
  }
  range.fullMin = full.min == full.max ? -kNoRangeLimit : full.min;
  range.fullMax = full.min == full.max ? kNoRangeLimit : full.max;
}

}  // namespace

bool IsSpecialValue(double x) { return !std::isfinite(x); }

double ScaledValue(const DDVariablePtr& variable, const std::optional<Variant>& raw) {
  double value = 0;
  // A given raw value wins over the variable's own, which lets the limits be scaled by the same
  // factor: raw 250 with factor 0.1 gives 25.
  if (raw) {
    value = TryValue([&] { return raw->ToDouble(); }).value_or(0.0);
  } else if (variable) {
    value = TryValue([&] { return variable->Value().ToDouble(); }).value_or(0.0);
  }
  if (IsSpecialValue(value) || !variable || !variable->TypeInfo()) return value;
  const Variant& factor = variable->TypeInfo()->ScalingFactor();
  if (factor.IsEmpty() || factor.IsNull()) return value;
  const auto scale = TryValue([&] { return factor.ToDouble(); });
  return scale ? value * *scale : value;
}

std::optional<int> DecadeExponent(double x) {
  if (x == 0 || IsSpecialValue(x)) return std::nullopt;
  // For 250 the quotient is about 2.4, so the result is 3 and the decade 1000. For 0.05 it is
  // about -1.3, giving -1 and 0.1. In double precision 1000 comes out just below 3 and gives 3,
  // not 4, so std::log10 is no drop-in replacement.
  return static_cast<int>(std::floor(std::log(std::fabs(x)) / std::log(10.0))) + 1;
}

ScaleRange CalcDefaultRange(const DDVariablePtr& variable) {
  const double a = ScaledValue(variable);
  Limits full{a, a};
  WidenByRanges(variable, full);
  ScaleRange range{a, a, a, a};
  if (const auto e = DecadeExponent(a)) {
    // The decade takes the sign of the value and zero is the other end: 250 gives 0..1000 and -30
    // gives -100..0.
    const double b = std::copysign(Power10(*e), a);
    range.scaleMin = b > 0 ? 0 : b;
    range.scaleMax = b > 0 ? b : 0;
  }
  CompleteRange(range, full);
  return range;
}

ScaleRange CurveScaleRange(const DDVariablePtr& variable, double dataMin, double dataMax) {
  const double v = ScaledValue(variable);
  const double lo = std::min(v, dataMin);
  const double hi = std::max(v, dataMax);
  Limits full{v, v};
  WidenByCurveRanges(variable, full);
  ScaleRange range;
  // Data reaching zero or above is scaled by its upper end. With ends -30 and 250 the visible
  // range is -100..1000; with -250 and -3 the lower end decides and it is -1000..0.
  const double x = hi >= 0 ? hi : lo;
  if (const auto e = DecadeExponent(x); e && x > 0) {
    range.scaleMax = Power10(*e);
    if (const auto low = DecadeExponent(lo); low && lo < 0) range.scaleMin = -Power10(*low);
  } else if (e) {
    range.scaleMin = -Power10(*e);
  }
  CompleteRange(range, full);
  return range;
}

}  // namespace qv::RangeCalc
