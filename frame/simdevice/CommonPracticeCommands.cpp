/*
 * Answers three HART read commands, 33, 50 and 54, from the simulated device's state. The table
 * gets one entry per command, and each handler takes its request and state from the context and
 * returns a response code with the reply bytes. A device variable code the state does not know
 * yields an invalid selection with no data.
 */
#include "frame/simdevice/CommonPracticeCommands.h"

#include <algorithm>
#include <vector>

#include "platform/hart/HartCodes.h"
#include "frame/simdevice/SimCommandTable.h"
#include "frame/simdevice/SimDeviceState.h"
#include "frame/simdevice/SimReplyWriter.h"

namespace qv {

namespace {

using Result = SimCommandResult;
using Context = SimCommandContext;

// Codes past the fourth are ignored rather than refused: a request of six is answered with the
// first four.
constexpr std::size_t kMaxSlots = 4;

Result InvalidSelection() { return {HartResponseCode::InvalidSelection, {}}; }

// Command 33: units and value of up to four device variables, each chosen by its code.
Result ReadDeviceVariables(Context& c) {
  // Sampled once ahead of the loop, so the slots of one reply all follow the same sampling.
  c.state.Sample();
  SimReplyWriter w;
  const std::size_t slots = std::min(c.request.size(), kMaxSlots);
  for (std::size_t i = 0; i < slots; ++i) {
    const auto v = c.state.Variable(c.request[i]);
    // One unknown code refuses the whole request: if the second of three is unknown, the slot
    // already written is dropped.
    if (!v) return InvalidSelection();
    w.Byte(c.request[i]).Byte(v->units).Float(v->value);
  }
  return {HartResponseCode::Success, w.Take()};
}

// Command 50: the device variable codes of the primary, secondary, tertiary and quaternary variable.
Result ReadDeviceVariableAssignments(Context& c) {
  SimReplyWriter w;
  for (const std::uint8_t code : c.state.configuration.dynamicVariableCodes) w.Byte(code);
  return {HartResponseCode::Success, w.Take()};
}

// Command 54: the information of one device variable.
Result ReadDeviceVariableInformation(Context& c) {
  // Needs a request of at least one byte. Nothing is sampled here, as the reply carries no
  // measured value.
  const auto v = c.state.Variable(c.request[0]);
  if (!v) return InvalidSelection();
  // The order of these calls is the order of the fields in the reply, so moving one shifts what a
  // host reads after it.
  return {HartResponseCode::Success, SimReplyWriter()
                                         .Byte(c.request[0])
                                         .Unsigned(3, v->sensorSerialNumber)
                                         .Byte(v->units)
                                         .Float(v->upperSensorLimit)
                                         .Float(v->lowerSensorLimit)
                                         .Float(v->damping)
                                         .Float(v->minimumSpan)
                                         .Byte(v->classification)
                                         .Byte(v->family)
                                         .Unsigned(4, v->updatePeriod)
                                         .Take()};
}

}  // namespace

void AddCommonPracticeCommands(SimCommandTable& table) {
  table.Add({33, "read_device_variables", 1, false, ReadDeviceVariables});
  table.Add({50, "read_device_variable_assignments", 0, false, ReadDeviceVariableAssignments});
  table.Add({54, "read_device_variable_information", 1, false, ReadDeviceVariableInformation});
}

}  // namespace qv
