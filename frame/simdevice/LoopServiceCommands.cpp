#include "frame/simdevice/LoopServiceCommands.h"

#include <bit>
#include <cmath>

#include "platform/hart/HartCodes.h"
#include "frame/simdevice/SimCommandTable.h"
#include "frame/simdevice/SimDeviceState.h"
#include "frame/simdevice/SimReplyWriter.h"

namespace qv {

namespace {

using Result = SimCommandResult;
using Context = SimCommandContext;

constexpr std::uint8_t kTooHigh = 3;
constexpr std::uint8_t kTooLow = 4;
constexpr std::uint8_t kNotInFixedCurrentMode = 9;
constexpr std::uint8_t kUnableToSquawk = 9;
constexpr std::uint8_t kInvalidLockCode = 10;
constexpr std::uint8_t kInMultidrop = 11;
constexpr std::uint8_t kDeviceIsLocked = 0x01;
constexpr std::uint8_t kLockIsPermanent = 0x02;

// The output range of the loop in fixed current mode, and the furthest a trim may move it.
constexpr float kLowestCurrent = 3.5f;
constexpr float kHighestCurrent = 23.0f;
constexpr float kTrimWindow = 1.0f;

float FloatAt(const std::vector<std::uint8_t>& request, std::size_t offset) {
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < 4; ++i) bits = (bits << 8) | request[offset + i];
  return std::bit_cast<float>(bits);
}

std::vector<std::uint8_t> CurrentReply(float current) { return SimReplyWriter().Float(current).Take(); }

Result EnterExitFixedCurrent(Context& c) {
  const float requested = FloatAt(c.request, 0);
  auto& config = c.state.configuration;
  if (requested == 0.0f) {
    config.fixedLoopCurrent.reset();
    return {HartResponseCode::Success, CurrentReply(0.0f)};
  }
  if (config.loopCurrentMode == 0) return {kInMultidrop, {}};
  if (!(requested <= kHighestCurrent)) return {kTooHigh, {}};
  if (!(requested >= kLowestCurrent)) return {kTooLow, {}};
  config.fixedLoopCurrent = requested;
  return {HartResponseCode::Success, CurrentReply(requested)};
}

// A trim takes the meter's reading at the fixed level; a reading too far from it is refused.
Result Trim(Context& c, float level, float& trim) {
  auto& config = c.state.configuration;
  if (!config.fixedLoopCurrent || std::fabs(*config.fixedLoopCurrent - level) > 0.001f) {
    return {kNotInFixedCurrentMode, {}};
  }
  const float measured = FloatAt(c.request, 0);
  if (measured > level + kTrimWindow) return {kTooHigh, {}};
  if (!(measured >= level - kTrimWindow)) return {kTooLow, {}};
  trim += level - measured;
  c.state.MarkConfigurationChanged();
  return {HartResponseCode::Success, CurrentReply(measured)};
}

Result TrimZero(Context& c) { return Trim(c, 4.0f, c.state.configuration.service.zeroTrim); }
Result TrimGain(Context& c) { return Trim(c, 20.0f, c.state.configuration.service.gainTrim); }

Result Reset(Context& c) {
  auto& config = c.state.configuration;
  config.fixedLoopCurrent.reset();
  config.service.calibratorMode = 0;
  ++config.service.resets;
  config.coldStart = true;
  return {HartResponseCode::Success, {}};
}

std::uint8_t LockStatus(const SimServiceState& service) {
  std::uint8_t status = service.lockStatusExtra;
  if (service.lockCode != 0) status |= kDeviceIsLocked;
  if (service.lockCode == 2) status |= kLockIsPermanent;
  return status;
}

Result Lock(Context& c) {
  const std::uint8_t code = c.request[0];
  if (code > 3) return {kInvalidLockCode, {}};
  c.state.configuration.service.lockCode = code;
  return {HartResponseCode::Success, SimReplyWriter().Byte(code).Take()};
}

Result ReadLockState(Context& c) {
  return {HartResponseCode::Success, SimReplyWriter().Byte(LockStatus(c.state.configuration.service)).Take()};
}

Result Squawk(Context& c) {
  auto& service = c.state.configuration.service;
  if (service.squawkFails) return {kUnableToSquawk, {}};
  ++service.squawks;
  return {HartResponseCode::Success, {}};
}

Result ReadCalibratorMode(Context& c) {
  return {HartResponseCode::Success, SimReplyWriter().Byte(c.state.configuration.service.calibratorMode).Take()};
}

Result ReadAlarmLevels(Context& c) {
  const auto& s = c.state.configuration.service;
  return {HartResponseCode::Success, SimReplyWriter()
                                         .Float(s.highAlarmLevel)
                                         .Float(s.lowAlarmLevel)
                                         .Float(s.highSaturationLevel)
                                         .Float(s.lowSaturationLevel)
                                         .Take()};
}

}  // namespace

void AddLoopServiceCommands(SimCommandTable& table) {
  table.Add({40, "enter_exit_fixed_pv_current_mode", 4, false, EnterExitFixedCurrent});
  table.Add({42, "perform_device_reset", 0, false, Reset});
  table.Add({45, "trim_pv_current_dac_zero", 4, true, TrimZero});
  table.Add({46, "trim_pv_current_dac_gain", 4, true, TrimGain});
  table.Add({71, "lock_device", 1, false, Lock});
  table.Add({72, "squawk", 0, false, Squawk});
  table.Add({76, "read_lock_device_state", 0, false, ReadLockState});
  table.Add({180, "read_calibrator_mode", 0, false, ReadCalibratorMode});
  table.Add({189, "read_alarm_levels", 0, false, ReadAlarmLevels});
}

}  // namespace qv
