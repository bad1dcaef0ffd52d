#include "frame/simdevice/SimDeviceSettingCommands.h"

#include <cmath>

#include "frame/simdevice/HartCodes.h"
#include "frame/simdevice/SimCommandTable.h"
#include "frame/simdevice/SimDeviceState.h"
#include "frame/simdevice/SimReplyWriter.h"

namespace qv {

namespace {

using Result = SimCommandResult;
using Context = SimCommandContext;

constexpr std::uint8_t kInvalidDecimalPoint = 11;
constexpr std::uint8_t kInvalidMeterOption = 13;
constexpr std::uint8_t kInvalidHighAlarm = 10;
constexpr std::uint8_t kInvalidHighSaturation = 11;
constexpr std::uint8_t kInvalidLowAlarm = 12;
constexpr std::uint8_t kInvalidLowSaturation = 13;

constexpr std::uint8_t kLastDecimalPoint = 4;

bool IsMeterOption(std::uint8_t option) {
  return option == 2 || option == 3 || (option >= 5 && option <= 22) || option == 250;
}

bool Within(float value, float lowest, float highest) { return !std::isnan(value) && value >= lowest && value <= highest; }

// A one-byte setting of 0 or 1; anything else is refused with the given code.
Result WriteSwitch(Context& c, std::uint8_t& setting, std::uint8_t refusal) {
  const std::uint8_t value = c.request[0];
  if (value > 1) return {refusal, {}};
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

// Command 155: each level within its band, the saturation levels inside the alarm levels.
Result WriteAlarmLevels(Context& c) {
  const float highAlarm = RequestFloat(c.request, 0);
  const float lowAlarm = RequestFloat(c.request, 4);
  const float highSaturation = RequestFloat(c.request, 8);
  const float lowSaturation = RequestFloat(c.request, 12);
  if (!Within(highAlarm, 21.0f, 23.0f)) return {kInvalidHighAlarm, {}};
  if (!Within(highSaturation, 20.5f, 20.9f) || highSaturation >= highAlarm) return {kInvalidHighSaturation, {}};
  if (!Within(lowAlarm, 3.5f, 3.75f)) return {kInvalidLowAlarm, {}};
  if (!Within(lowSaturation, 3.7f, 3.9f) || lowSaturation <= lowAlarm) return {kInvalidLowSaturation, {}};
  auto& config = c.state.configuration;
  config.highAlarmLevel = highAlarm;
  config.lowAlarmLevel = lowAlarm;
  config.highSaturationLevel = highSaturation;
  config.lowSaturationLevel = lowSaturation;
  c.state.MarkConfigurationChanged();
  return {HartResponseCode::Success, std::vector<std::uint8_t>(c.request.begin(), c.request.begin() + 16)};
}

Result ReadSuspendNonPvAlarm(Context& c) {
  return {HartResponseCode::Success, {c.state.configuration.suspendNonPvAlarm}};
}

Result WriteSuspendNonPvAlarm(Context& c) {
  return WriteSwitch(c, c.state.configuration.suspendNonPvAlarm, HartResponseCode::InvalidSelection);
}

}  // namespace

void AddDeviceSettingCommands(SimCommandTable& table) {
  table.Add({150, "read_a_to_d_conversion_info", 0, false, ReadPowerFilter});
  table.Add({151, "write_a_to_d_conversion_info", 1, true, WritePowerFilter});
  table.Add({152, "read_meter_configuration", 0, false, ReadMeter});
  table.Add({153, "write_meter_configuration", 3, true, WriteMeter});
  table.Add({155, "write_alarm_levels", 16, true, WriteAlarmLevels});
  table.Add({160, "read_suspend_non_pv_alarm_mode", 0, false, ReadSuspendNonPvAlarm});
  table.Add({161, "write_suspend_non_pv_alarm_mode", 1, true, WriteSuspendNonPvAlarm});
}

}  // namespace qv
