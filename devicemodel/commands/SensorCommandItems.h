#pragma once
// Items of the device commands that address one sensor: the sensor number and the members of the
// sensor collection it selects, reported in the device's commands source.

#include <initializer_list>
#include <vector>

#include "devicemodel/commands/CommandBuilder.h"

namespace qv {

inline constexpr const char* kSensorNumber = "sensor_number_variable_code";

constexpr SourcePosition Cmds(int line, int column) { return {DDSource::Commands, line, column}; }

// sensor_variables[sensor_number_variable_code].member
inline DataItemSpec SensorMember(const char* member, int line, int column) {
  return RefVar(Ref("sensor_variables", kSensorNumber, {member}, Cmds(line, column)));
}

// The sensor number (INDEX, INFO in the request, plain in the reply), then the members, named
// from the first line on at one column.
inline std::vector<DataItemSpec> SensorItems(bool request, std::initializer_list<const char*> members, int firstLine,
                                             int column) {
  std::vector<DataItemSpec> items = {request ? IndexVar(kSensorNumber) : Var(kSensorNumber)};
  for (const char* member : members) items.push_back(SensorMember(member, firstLine++, column));
  return items;
}

}  // namespace qv
