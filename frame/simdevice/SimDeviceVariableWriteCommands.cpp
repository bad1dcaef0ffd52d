#include "frame/simdevice/SimDeviceVariableWriteCommands.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/hart/HartCodes.h"
#include "frame/simdevice/Q480VariableCodes.h"
#include "frame/simdevice/SimCommandTable.h"
#include "frame/simdevice/SimDeviceState.h"
#include "frame/simdevice/SimReplyWriter.h"
#include "frame/simdevice/SimVariableSettings.h"

namespace qv {

namespace {

using Result = SimCommandResult;
using Context = SimCommandContext;

constexpr std::uint8_t kUnitsInvalidCode = 11;     // command 53
constexpr std::uint8_t kUnitsInvalidUnit = 12;     // command 53
constexpr std::uint8_t kSingleSensorMode = 2;      // command 55: a derived variable needs both sensors
constexpr std::uint8_t kInvalidWriteCode = 10;     // command 79
constexpr std::uint8_t kSimulateInvalidCode = 17;  // command 79
constexpr std::uint8_t kSimulateInvalidUnit = 18;  // command 79
constexpr std::uint8_t kSimulateNotAllowed = 19;   // command 79: only the sensors can be simulated

bool IsDerived(std::uint8_t code) {
  return code == Q480Variable::Differential || code == Q480Variable::Average || code == Q480Variable::FirstGood;
}

// Whether the code is a sensor's own variable and that sensor is Not Used.
bool ReadsASensorNotUsed(const SimDeviceState& state, std::uint8_t code) {
  return (code == Q480Variable::Sensor1 || code == Q480Variable::Sensor2) &&
         !state.SensorUsed(code - Q480Variable::Sensor1);
}

// Command 51: the codes given (one to four) replace the assignments from the PV on. A derived
// code needs both sensors when it is given anew, and a PV of one sensor that sensor in use; a slot
// that already holds it keeps it (a sensor left unused beside a second to fourth variable it fed,
// a state set up from outside), so the mapping read back is taken back.
Result WriteAssignments(Context& c) {
  auto& config = c.state.configuration;
  const std::size_t count = std::min<std::size_t>(c.request.size(), 4);
  for (std::size_t slot = 0; slot < count; ++slot) {
    const std::uint8_t code = c.request[slot];
    if (!SimDeviceState::HasVariable(code) || (slot == 0 && code == Q480Variable::NotUsed))
      return {HartResponseCode::InvalidSelection, {}};
    const bool held = code == config.dynamicVariableCodes[slot];
    if (held) continue;
    if (IsDerived(code) && !c.state.BothSensorsUsed()) return {HartResponseCode::InvalidSelection, {}};
    if (slot == 0 && ReadsASensorNotUsed(c.state, code)) return {HartResponseCode::InvalidSelection, {}};
  }
  // The range is held in the PV's units: a PV that cannot be given in the units held brings its
  // own; one of both inputs that share no unit is refused. The PV written as it is changes
  // nothing (a state set up from outside stays as it was).
  auto codes = config.dynamicVariableCodes;
  std::copy_n(c.request.begin(), count, codes.begin());
  const std::uint8_t pv = codes[0];
  std::optional<std::uint8_t> units = config.units;
  if (pv < kSimVariableCount && pv != config.dynamicVariableCodes[0]) {
    const auto before = std::exchange(config.dynamicVariableCodes, codes);
    units = c.state.UnitsAsPrimary(pv);
    config.dynamicVariableCodes = before;
  }
  if (!units) return {HartResponseCode::InvalidSelection, {}};
  if (codes != config.dynamicVariableCodes) {
    config.dynamicVariableCodes = codes;
    c.state.MarkConfigurationChanged();
  }
  ChangeUnits(c.state, *units);
  SimReplyWriter w;
  for (const std::uint8_t code : config.dynamicVariableCodes) w.Byte(code);
  return {HartResponseCode::Success, w.Take()};
}

Result WriteVariableUnits(Context& c) {
  const std::uint8_t code = c.request[0];
  const std::uint8_t units = c.request[1];
  if (code >= kSimVariableCount) return {kUnitsInvalidCode, {}};
  if (!c.state.VariableTakesUnits(code, units)) return {kUnitsInvalidUnit, {}};
  ChangeUnits(c.state, units);
  return {HartResponseCode::Success, {code, units}};
}

Result WriteVariableDamping(Context& c) {
  const std::uint8_t code = c.request[0];
  const float seconds = RequestFloat(c.request, 1);
  if (code >= kSimVariableCount || (IsDerived(code) && !c.state.BothSensorsUsed())) return {kSingleSensorMode, {}};
  if (const std::uint8_t refused = SetDamping(c.state, code, seconds)) return {refused, {}};
  return {HartResponseCode::Success, SimReplyWriter().Byte(code).Float(seconds).Take()};
}

Result WriteVariableSerialNumber(Context& c) {
  const std::uint8_t code = c.request[0];
  if (code >= kSimVariableCount) return {HartResponseCode::InvalidSelection, {}};
  const std::uint32_t serialNumber = RequestUnsigned(c.request, 1, 3);
  SetSerialNumber(c.state, code, serialNumber);
  return {HartResponseCode::Success, SimReplyWriter().Byte(code).Unsigned(3, serialNumber).Take()};
}

// Command 79: 1 fixes the sensor's variable at the units, value and status sent; 0 releases it.
Result WriteDeviceVariable(Context& c) {
  const std::uint8_t code = c.request[0];
  const std::uint8_t writeCode = c.request[1];
  const std::uint8_t units = c.request[2];
  const float value = RequestFloat(c.request, 3);
  const std::uint8_t status = c.request[7];
  if (!SimDeviceState::HasVariable(code)) return {kSimulateInvalidCode, {}};
  if (code != Q480Variable::Sensor1 && code != Q480Variable::Sensor2) return {kSimulateNotAllowed, {}};
  if (writeCode > 1) return {kInvalidWriteCode, {}};
  auto& fixed = c.state.configuration.fixedVariables[code];
  if (writeCode == 0) {
    fixed.reset();
  } else {
    if (!SimDeviceState::IsSensorUnit(units)) return {kSimulateInvalidUnit, {}};
    fixed = SimFixedVariable{units, value, status};
  }
  return {HartResponseCode::Success, std::vector<std::uint8_t>(c.request.begin(), c.request.begin() + 8)};
}

}  // namespace

void AddDeviceVariableWriteCommands(SimCommandTable& table) {
  table.Add({51, "write_device_variable_assignments", 1, true, WriteAssignments});
  table.Add({53, "write_device_variable_units", 2, true, WriteVariableUnits});
  table.Add({55, "write_device_variable_damping_value", 5, true, WriteVariableDamping});
  table.Add({56, "write_device_variable_sensor_serial_number", 4, true, WriteVariableSerialNumber});
  table.Add({79, "write_device_variable", 8, true, WriteDeviceVariable});
}

}  // namespace qv
