#pragma once
// A number as a variable of the given precision holds it. Typed values and range bounds are
// compared this way, so that a bound typed as it is shown is within its range.

#include <cfloat>
#include <cmath>

namespace qv {

// The value rounded to single precision when single and the value fits it; else unchanged.
inline double AsStored(double value, bool single) {
  if (!single || !(std::fabs(value) <= FLT_MAX)) return value;
  return static_cast<double>(static_cast<float>(value));
}

}  // namespace qv
