/*
 * Answers the whole-device setting commands by reading or changing the configuration held in
 * SimDeviceState. AddDeviceSettingCommands ties each handler to its number, and the handlers index
 * the request without checking its length, so the byte count in a row must cover the last byte its
 * handler reads. Writes check the whole request before they store anything, so a refusal leaves
 * the configuration as it was. Setting writes that are accepted call MarkConfigurationChanged,
 * which raises the changed flag and the change counter, and reply with the values now in force.
 */
#include "frame/simdevice/SimDeviceSettingCommands.h"

#include <cmath>

#include "platform/hart/HartCodes.h"
#include "frame/simdevice/SimCommandTable.h"
#include "frame/simdevice/SimDeviceState.h"
#include "frame/simdevice/SimReplyWriter.h"

namespace qv {

namespace {

using Result = SimCommandResult;
using Context = SimCommandContext;

// These refusal codes have a meaning per command: 11 and 13 say one thing for command 153 and
// another for 155, and 198 uses 10, 12 and 13 again. A code must therefore be read together with
// the command it answers.
constexpr std::uint8_t kInvalidDecimalPoint = 11;
constexpr std::uint8_t kInvalidMeterOption = 13;
constexpr std::uint8_t kInvalidHighAlarm = 10;
constexpr std::uint8_t kInvalidHighSaturation = 11;
constexpr std::uint8_t kInvalidLowAlarm = 12;
constexpr std::uint8_t kInvalidLowSaturation = 13;

constexpr std::uint8_t kLastDecimalPoint = 4;
// Unlike the refusals around it, this code goes out with reply data: the write took effect, but
// with a rounded value.
constexpr std::uint8_t kNearestValue = 8;
constexpr std::uint8_t kInvalidDriftConfig = 10;
constexpr std::uint8_t kInvalidDriftUnit = 12;
constexpr std::uint8_t kInvalidDriftMode = 13;
constexpr std::uint8_t kDriftDisabled = 2;
constexpr float kLargestDriftLimit = 1000.0f;
constexpr float kLongestDriftDamping = 60.0f;

// The accepted numbers have gaps: 0, 1, 4 and 23 to 249 are refused.
bool IsMeterOption(std::uint8_t option) {
  return option == 2 || option == 3 || (option >= 5 && option <= 22) || option == 250;
}

// Both ends count as inside, and NaN is outside any range.
bool Within(float value, float lowest, float highest) { return !std::isnan(value) && value >= lowest && value <= highest; }

// A one-byte setting of 0 or the other value it takes (1 unless given); anything else is refused
// with the given code.
Result WriteSwitch(Context& c, std::uint8_t& setting, std::uint8_t refusal, std::uint8_t on = 1) {
  const std::uint8_t value = c.request[0];
  if (value != 0 && value != on) return {refusal, {}};
  // Writing the value already held succeeds without raising the changed flag or the counter.
  if (value != setting) {
    setting = value;
    c.state.MarkConfigurationChanged();
  }
  return {HartResponseCode::Success, {value}};
}

Result ReadPowerFilter(Context& c) { return {HartResponseCode::Success, {c.state.configuration.powerFilter}}; }

Result WritePowerFilter(Context& c) {
  return WriteSwitch(c, c.state.configuration.powerFilter, HartResponseCode::InvalidSelection);
}

Result ReadMeter(Context& c) {
  const auto& config = c.state.configuration;
  return {HartResponseCode::Success, {config.meterOption, config.meterDecimalPoint, config.meterBarGraph}};
}

// The option and the bar graph share one refusal code and are checked before the decimal point, so
// a request with a bad option and a bad decimal point is answered with 13. Unlike WriteSwitch,
// this counts as a change even when the three values are the same as before.
Result WriteMeter(Context& c) {
  auto& config = c.state.configuration;
  if (!IsMeterOption(c.request[0]) || c.request[2] > 1) return {kInvalidMeterOption, {}};
  if (c.request[1] > kLastDecimalPoint) return {kInvalidDecimalPoint, {}};
  config.meterOption = c.request[0];
  config.meterDecimalPoint = c.request[1];
  config.meterBarGraph = c.request[2];
  c.state.MarkConfigurationChanged();
  return ReadMeter(c);
}

// The least distance between a saturation level and the alarm level on its side (mA), with room
// for single-precision values.
constexpr double kLevelMargin = 0.1 - 1e-5;
// The high saturation level of a write in two steps, below the device data's range.
constexpr float kIntermediateHighSaturation = 20.1f;

// Command 155: each level within the device data's range (the intermediate high saturation level
// too), each saturation level at least 0.1 mA inside its alarm level.
Result WriteAlarmLevels(Context& c) {
  // The request holds both alarm levels first and then both saturation levels, while the checks
  // below go side by side, high before low. With several bad levels the reply names the first one
  // in that order of checks.
  const float highAlarm = RequestFloat(c.request, 0);
  const float lowAlarm = RequestFloat(c.request, 4);
  const float highSaturation = RequestFloat(c.request, 8);
  const float lowSaturation = RequestFloat(c.request, 12);
  if (!Within(highAlarm, 21.0f, 23.0f)) return {kInvalidHighAlarm, {}};
  // The distance is taken from an alarm level that has already passed its own check. The
  // intermediate level is compared exactly, which works because a request for 20.1 carries the
  // same single-precision value as the constant; a neighbouring value such as 20.2 is refused.
  if ((!Within(highSaturation, 20.5f, 22.9f) && highSaturation != kIntermediateHighSaturation) ||
      double{highAlarm} - highSaturation < kLevelMargin) {
    return {kInvalidHighSaturation, {}};
  }
  if (!Within(lowAlarm, 3.3f, 3.75f)) return {kInvalidLowAlarm, {}};
  // The margin matters for pairs such as 3.7 and 3.8: as single-precision values they lie about
  // 0.0999999 apart, which a plain test against 0.1 would refuse.
  if (!Within(lowSaturation, 3.4f, 3.9f) || double{lowSaturation} - lowAlarm < kLevelMargin) {
    return {kInvalidLowSaturation, {}};
  }
  // Stored together once all four have passed, so the pairs in the configuration keep their
  // distance.
  auto& config = c.state.configuration;
  config.highAlarmLevel = highAlarm;
  config.lowAlarmLevel = lowAlarm;
  config.highSaturationLevel = highSaturation;
  config.lowSaturationLevel = lowSaturation;
  c.state.MarkConfigurationChanged();
  // Echoes the first 16 bytes as received; bytes after them are left out of the reply.
  return {HartResponseCode::Success, std::vector<std::uint8_t>(c.request.begin(), c.request.begin() + 16)};
}

Result ReadSuspendNonPvAlarm(Context& c) {
  return {HartResponseCode::Success, {c.state.configuration.suspendNonPvAlarm}};
}

// The on value is 2 here, so a request of 1 is refused.
Result WriteSuspendNonPvAlarm(Context& c) {
  return WriteSwitch(c, c.state.configuration.suspendNonPvAlarm, HartResponseCode::InvalidSelection, 2);
}

Result ReadOpenSensorHoldoff(Context& c) {
  return {HartResponseCode::Success, {c.state.configuration.openSensorHoldoff}};
}

Result WriteOpenSensorHoldoff(Context& c) {
  return WriteSwitch(c, c.state.configuration.openSensorHoldoff, HartResponseCode::InvalidSelection);
}

Result ReadLoggedStatus(Context& c) {
  const auto& log = c.state.configuration.loggedStatus;
  return {HartResponseCode::Success, std::vector<std::uint8_t>(log.begin(), log.end())};
}

// The row counts as a write, yet the log is no setting, so the change counter stays as it is.
// Conditions still present are logged again by the next SimDeviceState::Sample.
Result ClearLoggedStatus(Context& c) {
  c.state.configuration.loggedStatus = {};
  return {HartResponseCode::Success, {}};
}

Result ReadCalibratorMode(Context& c) { return {HartResponseCode::Success, {c.state.configuration.calibratorMode}}; }

Result WriteCalibratorMode(Context& c) {
  return WriteSwitch(c, c.state.configuration.calibratorMode, HartResponseCode::InvalidSelection);
}

// One reply covers both settings, which commands 187 and 188 write separately.
Result ReadOutputResponse(Context& c) {
  const auto& config = c.state.configuration;
  return {HartResponseCode::Success,
          SimReplyWriter().Byte(config.outputResponseMode).Float(config.outputResponseThreshold).Take()};
}

Result WriteOutputResponseMode(Context& c) {
  return WriteSwitch(c, c.state.configuration.outputResponseMode, HartResponseCode::InvalidSelection);
}

// Command 188: the threshold in percent of range, 0 to 100.
Result WriteOutputResponseThreshold(Context& c) {
  const float threshold = RequestFloat(c.request, 0);
  // NaN compares false with both bounds and would pass them, so it is tested by itself and
  // answered as too large.
  if (std::isnan(threshold) || threshold > 100.0f) return {HartResponseCode::PassedParameterTooLarge, {}};
  if (threshold < 0.0f) return {HartResponseCode::PassedParameterTooSmall, {}};
  c.state.configuration.outputResponseThreshold = threshold;
  c.state.MarkConfigurationChanged();
  return {HartResponseCode::Success, SimReplyWriter().Float(threshold).Take()};
}

// Same order as the request of command 155: alarm levels first, then saturation levels.
Result ReadAlarmLevels(Context& c) {
  const auto& config = c.state.configuration;
  return {HartResponseCode::Success, SimReplyWriter()
                                         .Float(config.highAlarmLevel)
                                         .Float(config.lowAlarmLevel)
                                         .Float(config.highSaturationLevel)
                                         .Float(config.lowSaturationLevel)
                                         .Take()};
}

Result ReadDriftAlert(Context& c) {
  const auto& config = c.state.configuration;
  // The unit in the request is checked, but the reply carries the stored limit together with the
  // units it was stored in.
  if (!SimDeviceState::IsSensorUnit(c.request[0])) return {kInvalidDriftUnit, {}};
  return {HartResponseCode::Success, SimReplyWriter()
                                         .Byte(config.driftLimitUnits)
                                         .Byte(config.driftAlertMode)
                                         .Byte(config.driftHistory)
                                         .Float(config.driftLimit)
                                         .Float(config.driftDamping)
                                         .Take()};
}

// Command 198: warning or alarm only while both sensors are in use; the damping is rounded to
// whole seconds.
Result WriteDriftAlert(Context& c) {
  auto& config = c.state.configuration;
  const std::uint8_t units = c.request[0];
  const std::uint8_t mode = c.request[1];
  const float limit = RequestFloat(c.request, 2);
  const float damping = RequestFloat(c.request, 6);
  if (!SimDeviceState::IsSensorUnit(units)) return {kInvalidDriftUnit, {}};
  if (mode > kDriftDisabled) return {kInvalidDriftMode, {}};
  // Switching the alert off is accepted with a single sensor; modes 0 and 1 need both.
  if (mode != kDriftDisabled && !c.state.BothSensorsUsed()) return {kInvalidDriftConfig, {}};
  // The damping is checked before it is rounded, so 60.4 is refused although it would round to 60,
  // and -0.3 is refused below although it would round to 0.
  if (std::isnan(limit) || std::isnan(damping) || limit > kLargestDriftLimit || damping > kLongestDriftDamping)
    return {HartResponseCode::PassedParameterTooLarge, {}};
  if (limit < 0.0f || damping < 0.0f) return {HartResponseCode::PassedParameterTooSmall, {}};
  // Halves round away from zero: a damping of 12.5 is stored as 13 and answered with code 8 and
  // the value 13, so the sender learns what was kept. A damping of 12 is answered with Success.
  const float rounded = std::round(damping);
  config.driftLimitUnits = units;
  config.driftAlertMode = mode;
  config.driftLimit = limit;
  config.driftDamping = rounded;
  c.state.MarkConfigurationChanged();
  return {rounded != damping ? kNearestValue : HartResponseCode::Success,
          SimReplyWriter().Byte(units).Byte(mode).Float(limit).Float(rounded).Take()};
}

}  // namespace

// The byte counts follow from what the handlers read: 155 takes four floats, hence 16, and 198
// takes two single bytes and two floats, hence 10. A handler that starts to read further needs a
// larger count here.
void AddDeviceSettingCommands(SimCommandTable& table) {
  table.Add({150, "read_a_to_d_conversion_info", 0, false, ReadPowerFilter});
  table.Add({151, "write_a_to_d_conversion_info", 1, true, WritePowerFilter});
  table.Add({152, "read_meter_configuration", 0, false, ReadMeter});
  table.Add({153, "write_meter_configuration", 3, true, WriteMeter});
  table.Add({155, "write_alarm_levels", 16, true, WriteAlarmLevels});
  table.Add({160, "read_suspend_non_pv_alarm_mode", 0, false, ReadSuspendNonPvAlarm});
  table.Add({161, "write_suspend_non_pv_alarm_mode", 1, true, WriteSuspendNonPvAlarm});
  table.Add({176, "read_open_sensor_holdoff_mode", 0, false, ReadOpenSensorHoldoff});
  table.Add({177, "write_open_sensor_holdoff_mode", 1, true, WriteOpenSensorHoldoff});
  table.Add({178, "read_logged_status", 0, false, ReadLoggedStatus});
  table.Add({179, "clear_logged_status", 0, true, ClearLoggedStatus});
  table.Add({180, "read_calibrator_mode", 0, false, ReadCalibratorMode});
  table.Add({181, "write_calibrator_mode", 1, true, WriteCalibratorMode});
  table.Add({186, "read_output_response_mode", 0, false, ReadOutputResponse});
  table.Add({187, "write_output_response_mode", 1, true, WriteOutputResponseMode});
  table.Add({188, "write_output_response_threshold", 4, true, WriteOutputResponseThreshold});
  table.Add({189, "read_alarm_levels", 0, false, ReadAlarmLevels});
  table.Add({196, "read_drift_alert_options", 1, false, ReadDriftAlert});
  table.Add({198, "write_drift_alert_options", 10, true, WriteDriftAlert});
}

}  // namespace qv
