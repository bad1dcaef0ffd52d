#pragma once
// The analog output value of the primary variable as the methods reach it:
// dynamic_variables[1].DAQ.ANALOG_VALUE, resolved link by link at run time, each broken link
// reported as an evaluation error at its place in the DD source.

#include <string>

#include "devicemodel/framework/EvaluationError.h"
#include "interfaces/InterfacesFwd.h"

namespace qv {

// The columns of the three tests (element, "DAQ", "ANALOG_VALUE") on one source line.
struct AnalogValuePlace {
  DDSource source;
  int line;
  int elementColumn;
  int daqColumn;
  int valueColumn;
};

// The name of the variable reached, or "!Nothing!" when a link is broken.
std::string ResolveAnalogValueName(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                   const AnalogValuePlace& place);

inline constexpr const char* kUnresolvedName = "!Nothing!";

}  // namespace qv
