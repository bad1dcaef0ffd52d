/*
 * Answers trim requests against the two sensor set-ups in the device configuration. Each handler
 * first turns the request's variable code into a sensor or a refusal code, then reads or changes
 * that sensor's trim fields. Trim values and limits are kept in degC; the read commands convert
 * them to the device's units, while a write brings its own units byte. Both commands that write
 * mark the configuration as changed after storing.
 */
#include "frame/simdevice/SimTrimCommands.h"

#include <cmath>

#include "platform/hart/HartCodes.h"
#include "frame/simdevice/Q480VariableCodes.h"
#include "frame/simdevice/SimCommandTable.h"
#include "frame/simdevice/SimDeviceState.h"
#include "frame/simdevice/SimReplyWriter.h"

namespace qv {

namespace {

using Result = SimCommandResult;
using Context = SimCommandContext;

constexpr std::uint8_t kExcessCorrection = 11;
constexpr std::uint8_t kSpanTooSmall = 14;
constexpr std::uint8_t kInvalidCode = 17;
constexpr std::uint8_t kInvalidUnit = 18;
constexpr std::uint8_t kNotAllowed = 19;

// Trim point support: lower, upper, or both.
constexpr std::uint8_t kLowerTrimPoint = 1;
constexpr std::uint8_t kUpperTrimPoint = 2;
constexpr std::uint8_t kBothTrimPoints = 3;

constexpr double kMinimumTrimDifferential = 10.0;  // degC
constexpr double kLargestCorrection = 10.0;        // degC between the reading and the trim point
// A default-constructed set-up supplies the factory trim values, so ResetTrim follows the defaults
// of SimSensorSetup.
const SimSensorSetup kFactoryTrim{};

// The sensor the request's code names, or the response code that refuses the code.
SimSensorSetup* TrimmedSensor(Context& c, std::uint8_t& refused) {
  const std::uint8_t code = c.request[0];
  refused = 0;
  // The subtraction gives the array index, which relies on the two sensor codes being consecutive.
  // The pointer leads into the live configuration, so writing through it changes the device.
  if (code == Q480Variable::Sensor1 || code == Q480Variable::Sensor2)
    return &c.state.configuration.sensors[code - Q480Variable::Sensor1];
  // A code the device knows but that is no sensor gives 19; an unknown code gives 17.
  refused = SimDeviceState::HasVariable(code) ? kNotAllowed : kInvalidCode;
  return nullptr;
}

float InUnits(const SimDeviceState& state, double degC) {
  return static_cast<float>(SimDeviceState::ToUnits(degC, state.configuration.units));
}

// A temperature difference must not carry the scale's zero offset, so the converted zero is
// subtracted: 10 degC is 50 - 32 = 18 degF, where InUnits would give 50.
float DeltaInUnits(const SimDeviceState& state, double degC) {
  return static_cast<float>(SimDeviceState::ToUnits(degC, state.configuration.units) -
                            SimDeviceState::ToUnits(0.0, state.configuration.units));
}

Result ReadTrimPoints(Context& c) {
  std::uint8_t refused = 0;
  const SimSensorSetup* sensor = TrimmedSensor(c, refused);
  if (!sensor) return {refused, {}};
  return {HartResponseCode::Success, SimReplyWriter()
                                         .Byte(c.request[0])
                                         .Byte(c.state.configuration.units)
                                         .Float(InUnits(c.state, sensor->lowerTrimValue))
                                         .Float(InUnits(c.state, sensor->upperTrimValue))
                                         .Take()};
}

// The ranges leave room for the smallest differential between both points. With limits of -50 and
// 150 degC the lower point may run from -50 to 140 and the upper from -40 to 150.
Result ReadTrimGuidelines(Context& c) {
  std::uint8_t refused = 0;
  const SimSensorSetup* sensor = TrimmedSensor(c, refused);
  if (!sensor) return {refused, {}};
  return {HartResponseCode::Success,
          SimReplyWriter()
              .Byte(c.request[0])
              .Byte(kBothTrimPoints)
              .Byte(c.state.configuration.units)
              .Float(InUnits(c.state, sensor->lowerTrimLimit))
              .Float(InUnits(c.state, sensor->upperTrimLimit - kMinimumTrimDifferential))
              .Float(InUnits(c.state, sensor->lowerTrimLimit + kMinimumTrimDifferential))
              .Float(InUnits(c.state, sensor->upperTrimLimit))
              .Float(DeltaInUnits(c.state, kMinimumTrimDifferential))
              .Take()};
}

// Command 82: the process applied now is the trim point's value; the sensor is trimmed to it.
Result WriteTrimPoint(Context& c) {
  std::uint8_t refused = 0;
  SimSensorSetup* sensor = TrimmedSensor(c, refused);
  if (!sensor) return {refused, {}};
  const std::uint8_t point = c.request[1];
  const std::uint8_t units = c.request[2];
  const float value = RequestFloat(c.request, 3);
  if (point != kLowerTrimPoint && point != kUpperTrimPoint) return {HartResponseCode::InvalidSelection, {}};
  if (!SimDeviceState::IsTemperatureUnit(units)) return {kInvalidUnit, {}};
  const double degC = SimDeviceState::FromUnits(value, units);
  // NaN needs its own test, since it compares false with both limits and with the correction check
  // and would be stored.
  if (std::isnan(degC) || degC > sensor->upperTrimLimit) return {HartResponseCode::PassedParameterTooLarge, {}};
  if (degC < sensor->lowerTrimLimit) return {HartResponseCode::PassedParameterTooSmall, {}};
  c.state.Sample();
  const double reading = c.request[0] == Q480Variable::Sensor1 ? c.state.Sensor1() : c.state.Sensor2();
  // Compares with the sample just taken: at a reading of 95 degC a point of 100 passes, while 80
  // is 15 away and is refused with nothing stored.
  if (std::fabs(reading - degC) > kLargestCorrection) return {kExcessCorrection, {}};
  (point == kLowerTrimPoint ? sensor->lowerTrimValue : sensor->upperTrimValue) = static_cast<float>(degC);
  sensor->calibrationMode = 1;
  c.state.MarkConfigurationChanged();
  // Tested after storing, so code 14 here comes with a trim that has taken effect. Points at 0 and
  // 8 degC give it, and so does an upper point below the lower one.
  const bool small = sensor->upperTrimValue - sensor->lowerTrimValue < kMinimumTrimDifferential;
  return {small ? kSpanTooSmall : HartResponseCode::Success,
          std::vector<std::uint8_t>(c.request.begin(), c.request.begin() + 7)};
}

// Puts back the two trim values and the calibration mode; the limits and the rest of the sensor
// set-up stay as they are.
Result ResetTrim(Context& c) {
  std::uint8_t refused = 0;
  SimSensorSetup* sensor = TrimmedSensor(c, refused);
  if (!sensor) return {refused, {}};
  sensor->lowerTrimValue = kFactoryTrim.lowerTrimValue;
  sensor->upperTrimValue = kFactoryTrim.upperTrimValue;
  sensor->calibrationMode = 0;
  c.state.MarkConfigurationChanged();
  return {HartResponseCode::Success, {c.request[0]}};
}

}  // namespace

// The number after the name is the least request length, which Execute enforces before the handler
// indexes the request. The 7 bytes of command 82 are code, point, units and a four-byte float.
void AddTrimCommands(SimCommandTable& table) {
  table.Add({80, "read_device_variable_trim_point", 1, false, ReadTrimPoints});
  table.Add({81, "read_device_variable_trim_guidelines", 1, false, ReadTrimGuidelines});
  table.Add({82, "write_device_variable_trim_point", 7, true, WriteTrimPoint});
  table.Add({83, "reset_device_variable_trim", 1, true, ResetTrim});
}

}  // namespace qv
