#include "frame/simdevice/SensorSetupCommands.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "frame/simdevice/HartCodes.h"
#include "frame/simdevice/SimCommandTable.h"
#include "frame/simdevice/SimDeviceState.h"
#include "frame/simdevice/SimReplyWriter.h"

namespace qv {

namespace {

using Result = SimCommandResult;
using Context = SimCommandContext;

// Response codes of the sensor set-up commands.
constexpr std::uint8_t kNewSensorLimits = 8;        // warning: units and range follow the new sensor
constexpr std::uint8_t kInvalidSensorNumber = 9;
constexpr std::uint8_t kSensorStillInUse = 11;      // "Not Used" while the sensor feeds the PV
constexpr std::uint8_t kInvalidConnection = 12;
constexpr std::uint8_t kInvalidTrimUnits = 12;

constexpr std::uint8_t kNotUsed = 250;
constexpr float kLargestTwoWireOffset = 100.0f;  // ohms

bool IsSensorType(std::uint8_t type) { return type <= 16 || (type >= 128 && type <= 143) || type == kNotUsed; }

// Sensor 1 takes two, three or four wires; sensor 2 two or three, or none when not used.
bool IsConnection(int sensor, std::uint8_t connection) {
  if (sensor == 0) return connection >= 2 && connection <= 4;
  return connection == 2 || connection == 3 || connection == kNotUsed;
}

SimSensorSetup* SensorOf(Context& c) {
  const std::uint8_t number = c.request[0];
  return number < c.state.configuration.sensors.size() ? &c.state.configuration.sensors[number] : nullptr;
}

// Whether the primary variable is taken from the sensor (directly or as a derived value).
bool FeedsPrimaryVariable(const SimConfiguration& config, int sensor) {
  const std::uint8_t pv = config.dynamicVariableCodes[0];
  return pv == Q480Variable::Sensor1 + sensor || pv == Q480Variable::Differential || pv == Q480Variable::Average ||
         pv == Q480Variable::FirstGood;
}

std::vector<std::uint8_t> TypeAndConnection(std::uint8_t number, const SimSensorSetup& sensor) {
  return SimReplyWriter().Byte(number).Byte(sensor.type).Byte(sensor.connection).Take();
}

Result ReadStaticDataConfiguration(Context& c) {
  const SimSensorSetup* sensor = SensorOf(c);
  if (!sensor) return {kInvalidSensorNumber, {}};
  return {HartResponseCode::Success, TypeAndConnection(c.request[0], *sensor)};
}

Result WriteStaticDataConfiguration(Context& c) {
  SimSensorSetup* sensor = SensorOf(c);
  if (!sensor) return {kInvalidSensorNumber, {}};
  const int number = c.request[0];
  const std::uint8_t type = c.request[1];
  const std::uint8_t connection = c.request[2];
  if (!IsSensorType(type)) return {HartResponseCode::InvalidSelection, {}};
  if (!IsConnection(number, connection)) return {kInvalidConnection, {}};
  if (type == kNotUsed && FeedsPrimaryVariable(c.state.configuration, number)) return {kSensorStillInUse, {}};
  const bool newType = type != sensor->type;
  if (newType || connection != sensor->connection) {
    sensor->type = type;
    sensor->connection = connection;
    c.state.MarkConfigurationChanged();
  }
  return {newType ? kNewSensorLimits : HartResponseCode::Success, TypeAndConnection(c.request[0], *sensor)};
}

// Command 142: the trim data in the trim units the request asks for.
Result ReadStaticDataTrim(Context& c) {
  const SimSensorSetup* sensor = SensorOf(c);
  if (!sensor) return {kInvalidSensorNumber, {}};
  const std::uint8_t units = c.request[1];
  if (!SimDeviceState::IsTemperatureUnit(units)) return {kInvalidTrimUnits, {}};
  const auto in = [&](float degC) { return static_cast<float>(SimDeviceState::ToUnits(degC, units)); };
  return {HartResponseCode::Success, SimReplyWriter()
                                         .Byte(c.request[0])
                                         .Byte(units)
                                         .Byte(sensor->calibrationMode)
                                         .Float(in(sensor->upperTrimLimit))
                                         .Float(in(sensor->lowerTrimLimit))
                                         .Float(in(sensor->upperTrimValue))
                                         .Float(in(sensor->lowerTrimValue))
                                         .Take()};
}

Result ReadTwoWireOffset(Context& c) {
  const SimSensorSetup* sensor = SensorOf(c);
  if (!sensor) return {kInvalidSensorNumber, {}};
  return {HartResponseCode::Success, SimReplyWriter().Byte(c.request[0]).Float(sensor->twoWireOffset).Take()};
}

Result WriteTwoWireOffset(Context& c) {
  SimSensorSetup* sensor = SensorOf(c);
  if (!sensor) return {kInvalidSensorNumber, {}};
  const float ohms = RequestFloat(c.request, 1);
  if (std::isnan(ohms) || ohms > kLargestTwoWireOffset) return {HartResponseCode::PassedParameterTooLarge, {}};
  if (ohms < 0.0f) return {HartResponseCode::PassedParameterTooSmall, {}};
  if (ohms != sensor->twoWireOffset) {
    sensor->twoWireOffset = ohms;
    c.state.MarkConfigurationChanged();
  }
  return ReadTwoWireOffset(c);
}

Result ReadDeviceOptions(Context& c) { return {HartResponseCode::Success, {c.state.configuration.deviceOptions}}; }

Result ReadMaxSensors(Context& c) { return {HartResponseCode::Success, {c.state.configuration.maxSensors}}; }

}  // namespace

void AddSensorSetupCommands(SimCommandTable& table) {
  table.Add({136, "read_2_wire_ohms_lead_correction", 1, false, ReadTwoWireOffset});
  table.Add({137, "write_2_wire_ohms_lead_correction", 5, true, WriteTwoWireOffset});
  table.Add({138, "read_device_options", 0, false, ReadDeviceOptions});
  table.Add({139, "read_max_number_device_sensors", 0, false, ReadMaxSensors});
  table.Add({140, "read_static_data_configuration", 1, false, ReadStaticDataConfiguration});
  table.Add({141, "write_static_data_configuration", 3, true, WriteStaticDataConfiguration});
  table.Add({142, "read_static_data_trim", 2, false, ReadStaticDataTrim});
}

}  // namespace qv
