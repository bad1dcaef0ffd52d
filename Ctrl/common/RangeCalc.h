#pragma once
// Number rules shared by the trend and the bar views: special IEEE values, the scaled value of a DD
// variable, the default scale range of a variable and the range a trend curve's scale starts with.

#include <optional>

#include "interfaces/FieldTypesFwd.h"
#include "platform/automation/Variant.h"

namespace qv::RangeCalc {

struct ScaleRange {
  double scaleMin = 0;  // the visible range
  double scaleMax = 0;
  double fullMin = 0;  // the whole range the scale can be moved in
  double fullMax = 0;
};

// Not a number or infinite.
bool IsSpecialValue(double x);

// The variable's value (or the given raw value) times its type's scaling factor; the raw value
// when it is special, when there is no variable, or when it cannot be scaled. A value that cannot
// be read counts as 0.
double ScaledValue(const DDVariablePtr& variable, const std::optional<Variant>& raw = std::nullopt);

// Int(log10 |x|) + 1 with the logarithms taken in double precision, as the decade rule asks;
// nothing for 0 or a special value.
std::optional<int> DecadeExponent(double x);

// The bar's starting range: the decade of the value, else the variable's own range, else -50..50;
// the full range is the variable's range, or +-1000000 when it has none.
ScaleRange CalcDefaultRange(const DDVariablePtr& variable);

// A trend curve's scale after its first point: the decade of the larger data end (the smaller for
// negative data), widened by the variable's enumeration or range limits as the full range.
ScaleRange CurveScaleRange(const DDVariablePtr& variable, double dataMin, double dataMax);

}  // namespace qv::RangeCalc
