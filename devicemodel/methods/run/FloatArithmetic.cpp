#include "devicemodel/methods/run/FloatArithmetic.h"

#include <cfenv>

namespace qv {

namespace {
constexpr int kFaultFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

// The flags are read after the value has been written, so the compiler cannot move the rounding
// past the test.
bool RaisedFault() { return std::fetestexcept(kFaultFlags) != 0; }
}  // namespace

FloatArithmetic::FloatArithmetic() { std::feclearexcept(FE_ALL_EXCEPT); }

float FloatArithmetic::Store(double value) {
  volatile float stored = static_cast<float>(value);
  if (RaisedFault()) faulted_ = true;
  return stored;
}

double FloatArithmetic::Check(double value) {
  volatile double checked = value;
  if (RaisedFault()) faulted_ = true;
  return checked;
}

}  // namespace qv
