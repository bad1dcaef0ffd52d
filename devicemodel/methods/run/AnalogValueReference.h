#pragma once
// References of the method bodies through an array element and its collection members, resolved
// link by link at run time, each broken link reported as an evaluation error at its place in the
// DD source: the analog output value of the primary variable (dynamic_variables[1].DAQ.ANALOG_VALUE)
// and a sensor's variables (sensor_variables[n].SENSOR_TYPE).

#include <cstdint>
#include <initializer_list>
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

// A member link of a reference and the column of its test.
struct MemberLink {
  const char* name;
  int column;
};

// array[index].member...: the element and every member but the last must be collections, the last
// a variable. The name of the variable reached, or kUnresolvedName when a link is broken.
std::string ResolveElementMemberName(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                     DDSource source, int line, const char* array, std::int16_t index,
                                     int elementColumn, std::initializer_list<MemberLink> members);

// The name of the variable reached, or "!Nothing!" when a link is broken.
std::string ResolveAnalogValueName(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                   const AnalogValuePlace& place);

inline constexpr const char* kUnresolvedName = "!Nothing!";

}  // namespace qv
