#include "frame/simdevice/SensorSetupCommands.h"

#include <algorithm>
#include <array>
#include <cmath>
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

// Response codes of the sensor set-up commands.
constexpr std::uint8_t kNewSensorLimits = 8;  // warning: units and range follow the new sensor
constexpr std::uint8_t kInvalidSensorNumber = 9;
constexpr std::uint8_t kSensorStillInUse = 11;  // "Not Used" while the PV, hot backup or the drift alert needs it
constexpr std::uint8_t kInvalidConnection = 12;
constexpr std::uint8_t kInvalidTrimUnits = 12;

constexpr std::uint8_t kNotUsed = 250;
constexpr std::uint8_t kMillivoltUnit = 36;
constexpr std::uint8_t kOhmUnit = 37;
constexpr float kLargestTwoWireOffset = 100.0f;  // ohms
constexpr std::uint8_t kTrimNotUser = 10;        // commands 143 and 144
constexpr float kLargestTrimCorrection = 10.0f;  // degC between the reference and the reading
constexpr int kTrimUpdateReads = 2;
constexpr std::uint8_t kOperationByte = 2;
constexpr std::uint8_t kExcessiveCorrection = 0x08;
constexpr std::uint8_t kCalibrationError = 0x10;
constexpr std::uint8_t kInvalidCalibrationMode = 12;
constexpr std::uint8_t kInvalidDegradationMode = 10;
constexpr std::uint8_t kUserTrim = 1;
constexpr std::uint8_t kLastDegradationMode = 1;
constexpr std::uint8_t kDegradationOption = 0x02;  // of the device options (command 138)
constexpr std::uint8_t kR0OutOfLimits = 10;
constexpr float kLowestR0 = 10.0f;  // ohms
constexpr float kHighestR0 = 1000.0f;
constexpr std::uint8_t kInvalidTriggerCode = 11;
constexpr std::uint8_t kInvalidResistanceMode = 13;
constexpr std::uint8_t kFixedTriggerCode = 1;
constexpr std::uint8_t kLastTriggerCode = 4;
constexpr float kFixedTriggerOhms = 5000.0f;
constexpr int kLearningReads = 3;
constexpr std::uint8_t kLastResistanceType = 16;
constexpr std::uint8_t kDetectingBit = 0x01;
constexpr std::uint8_t kExceededBit = 0x04;
constexpr std::uint8_t kLearningBit = 0x08;
constexpr std::uint8_t kResistanceTypeBit = 0x10;
constexpr std::uint8_t kEnabledBit = 0x80;

bool IsSensorType(std::uint8_t type) { return type <= 16 || (type >= 128 && type <= 143) || type == kNotUsed; }

// Sensor 1 takes two, three or four wires, sensor 2 two or three; either none when not used.
bool IsConnection(int sensor, std::uint8_t connection) {
  if (connection == kNotUsed) return true;
  if (sensor == 0) return connection >= 2 && connection <= 4;
  return connection == 2 || connection == 3;
}

SimSensorSetup* SensorOf(Context& c) {
  const std::uint8_t number = c.request[0];
  return number < c.state.configuration.sensors.size() ? &c.state.configuration.sensors[number] : nullptr;
}

// Whether the sensor cannot be left unused: the primary variable is taken from it (directly or as
// a derived value), or hot backup or the drift alert is on. A second to fourth variable it feeds
// stands in the way of nothing.
bool SensorStillNeeded(const SimDeviceState& state, int sensor) {
  const std::uint8_t pv = state.configuration.dynamicVariableCodes[0];
  const bool feedsPv = pv == Q480Variable::Sensor1 + sensor || pv == Q480Variable::Differential ||
                       pv == Q480Variable::Average || pv == Q480Variable::FirstGood;
  return feedsPv || state.HotBackupOn() || state.DriftAlertOn();
}

// The units kept when the sensor takes them, else the first of the sensor's own.
std::uint8_t UnitsOfType(std::uint8_t type, std::uint8_t kept) {
  for (const std::uint8_t units : {kept, HartUnit::DegC, kOhmUnit, kMillivoltUnit}) {
    if (SimDeviceState::SensorTypeTakesUnits(type, units)) return units;
  }
  return kept;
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
  if (type == kNotUsed && sensor->type != kNotUsed && SensorStillNeeded(c.state, number))
    return {kSensorStillInUse, {}};
  // The PV's units as the new type leaves it: an ohm or millivolt input measures in nothing else,
  // and a PV of both inputs that would share no unit keeps the sensor as it is.
  const std::uint8_t oldType = std::exchange(sensor->type, type);
  const auto pvUnits = c.state.UnitsAsPrimary(c.state.configuration.dynamicVariableCodes[0]);
  sensor->type = oldType;
  if (!pvUnits) return {kSensorStillInUse, {}};
  const bool newType = type != sensor->type;
  if (newType || connection != sensor->connection) {
    sensor->type = type;
    sensor->connection = connection;
    c.state.MarkConfigurationChanged();
  }
  // A sensor apart from the PV reports in its own units and leaves the device's as they are.
  sensor->trimUnits = UnitsOfType(type, sensor->trimUnits);
  ChangeUnits(c.state, *pvUnits);
  return {newType ? kNewSensorLimits : HartResponseCode::Success, TypeAndConnection(c.request[0], *sensor)};
}

// Command 142: the trim data in the trim units the request asks for.
Result ReadStaticDataTrim(Context& c) {
  const SimSensorSetup* sensor = SensorOf(c);
  if (!sensor) return {kInvalidSensorNumber, {}};
  const std::uint8_t units = c.request[1];
  if (!SimDeviceState::SensorTypeTakesUnits(sensor->type, units)) return {kInvalidTrimUnits, {}};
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

// Commands 143 and 144: a user trim value in the units sent, kept in degC. The device then applies
// it for a few reads of command 48; a reference too far from the reading is reported there as an
// excessive correction.
Result WriteUserTrim(Context& c, bool upper) {
  SimSensorSetup* sensor = SensorOf(c);
  if (!sensor) return {kInvalidSensorNumber, {}};
  const std::uint8_t units = c.request[1];
  const float value = RequestFloat(c.request, 2);
  if (sensor->calibrationMode != kUserTrim) return {kTrimNotUser, {}};
  if (!SimDeviceState::SensorTypeTakesUnits(sensor->type, units)) return {kInvalidTrimUnits, {}};
  const auto degC = static_cast<float>(SimDeviceState::FromUnits(value, units));
  if (std::isnan(degC) || degC > sensor->upperTrimLimit) return {HartResponseCode::PassedParameterTooLarge, {}};
  if (degC < sensor->lowerTrimLimit) return {HartResponseCode::PassedParameterTooSmall, {}};
  const double reading = c.request[0] == 0 ? c.state.Sensor1() : c.state.Sensor2();
  auto& operation = c.state.configuration.deviceSpecificStatus[kOperationByte];
  operation &= static_cast<std::uint8_t>(~(kExcessiveCorrection | kCalibrationError));
  c.state.configuration.trimUpdateReads = kTrimUpdateReads;
  if (std::fabs(degC - reading) > kLargestTrimCorrection) operation |= kExcessiveCorrection;
  (upper ? sensor->upperTrimValue : sensor->lowerTrimValue) = degC;
  sensor->trimUnits = units;
  c.state.MarkConfigurationChanged();
  return {HartResponseCode::Success, SimReplyWriter().Byte(c.request[0]).Byte(units).Float(value).Take()};
}

Result WriteUserTrimUpper(Context& c) { return WriteUserTrim(c, true); }
Result WriteUserTrimLower(Context& c) { return WriteUserTrim(c, false); }

Result WriteCalibrationMode(Context& c) {
  SimSensorSetup* sensor = SensorOf(c);
  if (!sensor) return {kInvalidSensorNumber, {}};
  const std::uint8_t mode = c.request[1];
  if (mode > kUserTrim) return {kInvalidCalibrationMode, {}};
  if (mode != sensor->calibrationMode) {
    sensor->calibrationMode = mode;
    c.state.MarkConfigurationChanged();
  }
  return {HartResponseCode::Success, {c.request[0], mode}};
}

Result ReadTrimUnits(Context& c) {
  const SimSensorSetup* sensor = SensorOf(c);
  if (!sensor) return {kInvalidSensorNumber, {}};
  return {HartResponseCode::Success, {c.request[0], sensor->trimUnits}};
}

// The thermocouple degradation commands exist only in a device with that option.
bool WithoutDegradation(const Context& c) { return (c.state.configuration.deviceOptions & kDegradationOption) == 0; }

Result WriteDegradationThreshold(Context& c) {
  if (WithoutDegradation(c)) return {HartResponseCode::NotImplemented, {}};
  SimSensorSetup* sensor = SensorOf(c);
  if (!sensor) return {kInvalidSensorNumber, {}};
  const float ohms = RequestFloat(c.request, 1);
  // No device holds an infinite threshold (nor would its state file take one back).
  if (std::isnan(ohms) || std::isinf(ohms) || ohms < 0.0f) return {HartResponseCode::InvalidSelection, {}};
  sensor->degradationThreshold = ohms;
  c.state.MarkConfigurationChanged();
  return {HartResponseCode::Success, SimReplyWriter().Byte(c.request[0]).Float(ohms).Take()};
}

Result ReadDegradation(Context& c) {
  if (WithoutDegradation(c)) return {HartResponseCode::NotImplemented, {}};
  const SimSensorSetup* sensor = SensorOf(c);
  if (!sensor) return {kInvalidSensorNumber, {}};
  return {HartResponseCode::Success, SimReplyWriter()
                                         .Byte(c.request[0])
                                         .Float(sensor->degradationThreshold)
                                         .Byte(sensor->degradationMode)
                                         .Float(sensor->loopResistance)
                                         .Take()};
}

Result WriteDegradationMode(Context& c) {
  if (WithoutDegradation(c)) return {HartResponseCode::NotImplemented, {}};
  SimSensorSetup* sensor = SensorOf(c);
  if (!sensor) return {kInvalidSensorNumber, {}};
  const std::uint8_t mode = c.request[1];
  if (mode > kLastDegradationMode) return {kInvalidDegradationMode, {}};
  sensor->degradationMode = mode;
  c.state.MarkConfigurationChanged();
  return {HartResponseCode::Success, {c.request[0], mode}};
}

Result ReadSpecialCoefficients(Context& c) {
  const SimSensorSetup* sensor = SensorOf(c);
  if (!sensor) return {kInvalidSensorNumber, {}};
  SimReplyWriter w;
  w.Byte(c.request[0]);
  for (const float coefficient : sensor->specialCoefficients) w.Float(coefficient);
  return {HartResponseCode::Success, w.Take()};
}

Result WriteSpecialCoefficients(Context& c) {
  SimSensorSetup* sensor = SensorOf(c);
  if (!sensor) return {kInvalidSensorNumber, {}};
  const float r0 = RequestFloat(c.request, 1);
  if (std::isnan(r0) || r0 < kLowestR0 || r0 > kHighestR0) return {kR0OutOfLimits, {}};
  for (int i = 1; i < 4; ++i) {
    const float coefficient = RequestFloat(c.request, 1 + 4 * i);
    if (std::isinf(coefficient))
      return {coefficient > 0 ? HartResponseCode::PassedParameterTooLarge : HartResponseCode::PassedParameterTooSmall,
              {}};
  }
  for (int i = 0; i < 4; ++i)
    sensor->specialCoefficients[static_cast<std::size_t>(i)] = RequestFloat(c.request, 1 + 4 * i);
  c.state.MarkConfigurationChanged();
  return ReadSpecialCoefficients(c);
}

// Commands 205-208 (thermocouple resistance diagnostic): mode 0 off, 1 on; trigger level code 1
// a fixed 5 kOhm, 2 to 4 that multiple of the baseline. A new baseline is learnt over a few reads
// of command 207.
float TriggerLevel(const SimSensorSetup& sensor) {
  return sensor.resistanceTriggerCode == kFixedTriggerCode ? kFixedTriggerOhms
                                                           : sensor.resistanceBaseline * sensor.resistanceTriggerCode;
}

Result WriteResistanceConfiguration(Context& c) {
  SimSensorSetup* sensor = SensorOf(c);
  if (!sensor) return {kInvalidSensorNumber, {}};
  const std::uint8_t mode = c.request[1];
  const std::uint8_t trigger = c.request[2];
  if (mode > 1) return {kInvalidResistanceMode, {}};
  if (trigger < kFixedTriggerCode || trigger > kLastTriggerCode) return {kInvalidTriggerCode, {}};
  sensor->resistanceMode = mode;
  sensor->resistanceTriggerCode = trigger;
  sensor->resistanceTriggerLevel = TriggerLevel(*sensor);
  c.state.MarkConfigurationChanged();
  return {HartResponseCode::Success, {c.request[0], mode, trigger}};
}

Result ReadResistanceInformation(Context& c) {
  const SimSensorSetup* sensor = SensorOf(c);
  if (!sensor) return {kInvalidSensorNumber, {}};
  return {HartResponseCode::Success, SimReplyWriter()
                                         .Byte(c.request[0])
                                         .Byte(sensor->resistanceMode)
                                         .Byte(sensor->resistanceTriggerCode)
                                         .Float(sensor->resistanceTriggerLevel)
                                         .Float(sensor->resistanceBaseline)
                                         .Take()};
}

// The status bits: 0x80 enabled, 0x08 learning, 0x01 detecting (enabled and not learning), 0x04
// the trigger level exceeded, 0x10 a resistance sensor type configured.
Result ReadResistanceValue(Context& c) {
  SimSensorSetup* sensor = SensorOf(c);
  if (!sensor) return {kInvalidSensorNumber, {}};
  std::uint8_t status = sensor->resistanceStatus;
  if (sensor->type <= kLastResistanceType) status |= kResistanceTypeBit;
  if (sensor->resistanceMode != 0) {
    status |= kEnabledBit;
    if (sensor->resistanceLearningReads > 0) {
      --sensor->resistanceLearningReads;
      status |= kLearningBit;
    } else {
      status |= kDetectingBit;
      if (sensor->loopResistance > sensor->resistanceTriggerLevel) status |= kExceededBit;
    }
  }
  return {HartResponseCode::Success,
          SimReplyWriter().Byte(c.request[0]).Byte(status).Float(sensor->loopResistance).Take()};
}

Result RebaselineResistance(Context& c) {
  SimSensorSetup* sensor = SensorOf(c);
  if (!sensor) return {kInvalidSensorNumber, {}};
  sensor->resistanceBaseline = sensor->loopResistance;
  sensor->resistanceTriggerLevel = TriggerLevel(*sensor);
  sensor->resistanceLearningReads = kLearningReads;
  c.state.MarkConfigurationChanged();
  return {HartResponseCode::Success, {c.request[0]}};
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
  table.Add({143, "write_user_trim_upper", 6, true, WriteUserTrimUpper});
  table.Add({144, "write_user_trim_lower", 6, true, WriteUserTrimLower});
  table.Add({145, "write_calibration_mode", 2, true, WriteCalibrationMode});
  table.Add({146, "read_trim_units", 1, false, ReadTrimUnits});
  table.Add({147, "write_tc_degradation_threshold", 5, true, WriteDegradationThreshold});
  table.Add({148, "read_tc_degra_threshold_mode", 1, false, ReadDegradation});
  table.Add({149, "write_tc_degradation_mode", 2, true, WriteDegradationMode});
  table.Add({174, "read_special_sensor_coeff", 1, false, ReadSpecialCoefficients});
  table.Add({175, "write_special_sensor_coeff", 17, true, WriteSpecialCoefficients});
  table.Add({205, "write_tc_resistance_configuration", 3, true, WriteResistanceConfiguration});
  table.Add({206, "read_tc_resistance_information", 1, false, ReadResistanceInformation});
  table.Add({207, "read_tc_resistance_value_status", 1, false, ReadResistanceValue});
  table.Add({208, "rebaseline_tc_resistance", 1, true, RebaselineResistance});
}

}  // namespace qv
