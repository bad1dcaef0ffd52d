/*
 * Carries out the commands that change how the primary variable is damped, ranged, given units and
 * identified. Handlers take their fields from the request, validate them against the current state
 * and store them only when they pass. The range can come from the request itself or from the
 * process value being measured, and CheckAppliedProcess guards the second way for both commands
 * that use it. A refusal carries a response code and no data.
 */
#include "frame/simdevice/SimPrimaryVariableCommands.h"

#include <cmath>

#include "platform/hart/HartCodes.h"
#include "frame/simdevice/SimCommandTable.h"
#include "frame/simdevice/SimDeviceState.h"
#include "frame/simdevice/SimReplyWriter.h"
#include "frame/simdevice/SimVariableSettings.h"

namespace qv {

namespace {

using Result = SimCommandResult;
using Context = SimCommandContext;

// Response codes of the range commands.
constexpr std::uint8_t kLowerTooHigh = 9;        // command 35; 36 and 37: applied process too high
constexpr std::uint8_t kLowerTooLow = 10;        // command 35; 36 and 37: applied process too low
constexpr std::uint8_t kUpperTooHigh = 11;
constexpr std::uint8_t kUpperTooLow = 12;
constexpr std::uint8_t kBothOutOfLimits = 13;
constexpr std::uint8_t kSpanTooSmall = 14;       // 37: the upper range value was pushed over the limit
constexpr std::uint8_t kInvalidUnit = 18;
constexpr std::uint8_t kInvalidSpan = 29;
constexpr std::uint8_t kAppliedProcessTooHigh = 9;
constexpr std::uint8_t kAppliedProcessTooLow = 10;

// The first dynamic variable is the primary one; its code is looked up on each call, because the
// mapping is part of the configuration.
std::uint8_t PrimaryCode(const SimDeviceState& state) { return state.configuration.dynamicVariableCodes[0]; }

Result WritePvDamping(Context& c) {
  const float seconds = RequestFloat(c.request, 0);
  // SetDamping returns zero when it accepts the value, so a nonzero result is passed on as the
  // response code.
  if (const std::uint8_t refused = SetDamping(c.state, PrimaryCode(c.state), seconds)) return {refused, {}};
  return {HartResponseCode::Success, SimReplyWriter().Float(seconds).Take()};
}

// The upper value goes before the lower one, the same order in which command 35 receives them. The
// values come from the configuration, so the reply shows what was stored, in the device's units.
Result RangeReply(const SimConfiguration& config, std::uint8_t code) {
  return {code, SimReplyWriter().Byte(config.units).Float(config.upperRangeValue).Float(config.lowerRangeValue).Take()};
}

Result WritePvRangeValues(Context& c) {
  auto& config = c.state.configuration;
  const std::uint8_t units = c.request[0];
  // The units the PV can be given in: a temperature, or an ohm or millivolt input's own.
  if (!c.state.VariableTakesUnits(PrimaryCode(c.state), units)) return {kInvalidUnit, {}};
  // Written in the PV's own unit, a value is kept as sent.
  const auto inDeviceUnits = [&](float value) {
    if (units == config.units) return value;
    // Goes through the common unit of FromUnits and ToUnits, then narrows to the float the
    // configuration holds. The limits checked below are compared with these converted values.
    return static_cast<float>(SimDeviceState::ToUnits(SimDeviceState::FromUnits(value, units), config.units));
  };
  const float upper = inDeviceUnits(RequestFloat(c.request, 1));
  const float lower = inDeviceUnits(RequestFloat(c.request, 5));
  const SimVariableValue pv = c.state.DynamicVariable(0);
  // Must come before the limit checks: comparisons with not-a-number are false, so such a value
  // would pass them all and be stored.
  if (std::isnan(upper) || std::isnan(lower)) return {HartResponseCode::InvalidSelection, {}};
  const bool upperHigh = upper > pv.upperSensorLimit, upperLow = upper < pv.lowerSensorLimit;
  const bool lowerHigh = lower > pv.upperSensorLimit, lowerLow = lower < pv.lowerSensorLimit;
  // Tested before the single faults, or the pair would be reported as one. With limits of -200 and
  // 850, upper 900 and lower -300 give code 13, while upper 900 and lower 0 give 11.
  if ((upperHigh || upperLow) && (lowerHigh || lowerLow)) return {kBothOutOfLimits, {}};
  if (lowerHigh) return {kLowerTooHigh, {}};
  if (lowerLow) return {kLowerTooLow, {}};
  if (upperHigh) return {kUpperTooHigh, {}};
  if (upperLow) return {kUpperTooLow, {}};
  // Only a zero span is refused here. An upper value below the lower one is accepted as a reversed
  // range.
  if (upper == lower) return {kInvalidSpan, {}};
  config.upperRangeValue = upper;
  config.lowerRangeValue = lower;
  c.state.MarkConfigurationChanged();
  // A span under the minimum is a warning and not a refusal: with a minimum of 10, a range of 0 to
  // 5 is stored and answered with code 14 and the data.
  const bool small = std::fabs(upper - lower) < pv.minimumSpan;
  return RangeReply(config, small ? kSpanTooSmall : HartResponseCode::Success);
}

// The applied process, or the code that refuses it.
std::uint8_t CheckAppliedProcess(SimDeviceState& state, float& applied) {
  state.Sample();
  const SimVariableValue pv = state.DynamicVariable(0);
  applied = pv.value;
  // Only the top two bits of the status decide whether the value is bad; the lower bits are masked
  // off. The not-a-number test is needed because the limit checks below would let it through.
  if (std::isnan(applied) || (pv.status & 0xC0) == HartVariableStatus::Bad) return HartResponseCode::DeviceSpecificError;
  if (applied > pv.upperSensorLimit) return kAppliedProcessTooHigh;
  if (applied < pv.lowerSensorLimit) return kAppliedProcessTooLow;
  return HartResponseCode::Success;
}

Result SetPvUpperRangeValue(Context& c) {
  auto& config = c.state.configuration;
  float applied = 0.0f;
  if (const std::uint8_t refused = CheckAppliedProcess(c.state, applied)) return {refused, {}};
  // Checked before anything is stored, so a refused request leaves the old range in place.
  if (applied == config.lowerRangeValue) return {kInvalidSpan, {}};
  config.upperRangeValue = applied;
  c.state.MarkConfigurationChanged();
  const bool small = std::fabs(applied - config.lowerRangeValue) < c.state.DynamicVariable(0).minimumSpan;
  return {small ? kSpanTooSmall : HartResponseCode::Success, {}};
}

// Command 37 moves the whole range: the span is kept, the upper value stops at the sensor limit.
Result SetPvLowerRangeValue(Context& c) {
  auto& config = c.state.configuration;
  float applied = 0.0f;
  if (const std::uint8_t refused = CheckAppliedProcess(c.state, applied)) return {refused, {}};
  const float limit = c.state.DynamicVariable(0).upperSensorLimit;
  // With a range of 0 to 100 and an applied value of 20, the new range is 20 to 120. If the sensor
  // limit is 110, the upper value stops there and the reply is code 14.
  float upper = applied + (config.upperRangeValue - config.lowerRangeValue);
  const bool pushed = upper > limit;
  if (pushed) upper = limit;
  // Happens when the applied value sits exactly at the upper sensor limit, which leaves no room
  // for a span.
  if (upper == applied) return {kInvalidSpan, {}};
  config.lowerRangeValue = applied;
  config.upperRangeValue = upper;
  c.state.MarkConfigurationChanged();
  return {pushed ? kSpanTooSmall : HartResponseCode::Success, {}};
}

Result WritePvUnits(Context& c) {
  const std::uint8_t units = c.request[0];
  if (!c.state.VariableTakesUnits(PrimaryCode(c.state), units)) return {HartResponseCode::InvalidSelection, {}};
  ChangeUnits(c.state, units);
  return {HartResponseCode::Success, {units}};
}

Result WritePvSerialNumber(Context& c) {
  // The serial number is a three-byte field, so it ranges from 0 to 16777215.
  SetSerialNumber(c.state, PrimaryCode(c.state), RequestUnsigned(c.request, 0, 3));
  return {HartResponseCode::Success, SimReplyWriter().Unsigned(3, RequestUnsigned(c.request, 0, 3)).Take()};
}

}  // namespace

void AddPrimaryVariableCommands(SimCommandTable& table) {
  table.Add({34, "write_pv_damping_value", 4, true, WritePvDamping});
  table.Add({35, "write_pv_range_values", 9, true, WritePvRangeValues});
  table.Add({36, "set_pv_upper_range_value", 0, true, SetPvUpperRangeValue});
  table.Add({37, "set_pv_lower_range_value", 0, true, SetPvLowerRangeValue});
  table.Add({44, "write_pv_units", 1, true, WritePvUnits});
  table.Add({49, "write_pv_sensor_serial_number", 3, true, WritePvSerialNumber});
}

}  // namespace qv
