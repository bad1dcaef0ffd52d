/*
 * Handles output testing and trimming, restart, locking and the small service actions of the
 * device. Fixing the output current comes first in a trim: CurrentTrim accepts a meter reading
 * only while the output is held at the point being trimmed. The lock code set by LockDevice is
 * what ReadLockState turns into status bits, unless an explicit status is configured. DeviceReset
 * undoes the fixed current, the fixed variables and any lock that is not permanent.
 */
#include "frame/simdevice/SimServiceCommands.h"

#include <cmath>

#include "platform/hart/HartCodes.h"
#include "frame/simdevice/SimCommandTable.h"
#include "frame/simdevice/SimDeviceState.h"
#include "frame/simdevice/SimReplyWriter.h"

namespace qv {

namespace {

using Result = SimCommandResult;
using Context = SimCommandContext;

constexpr std::uint8_t kNotInFixedCurrentMode = 9;
constexpr std::uint8_t kInMultidropMode = 11;
constexpr std::uint8_t kInvalidLockCode = 10;

constexpr float kTrimWindow = 0.5f;          // mA a reference reading may differ from the aim
constexpr std::uint8_t kFewestPreambles = 5;
constexpr std::uint8_t kMostPreambles = 20;
constexpr std::uint8_t kLockAll = 3;

// Lock status bits of command 76.
constexpr std::uint8_t kLocked = 0x01;
constexpr std::uint8_t kLockedPermanently = 0x02;
constexpr std::uint8_t kLockedForAll = 0x08;

// The request must hold at least size bytes, as the copy does not check its length.
Result Echo(const Context& c, std::size_t size) {
  return {HartResponseCode::Success, std::vector<std::uint8_t>(c.request.begin(), c.request.begin() + size)};
}

bool Multidrop(const SimConfiguration& config) { return config.loopCurrentMode == 0; }

// Command 40: 0 mA leaves fixed current mode; any other value fixes the output there.
Result FixedCurrentMode(Context& c) {
  auto& config = c.state.configuration;
  const float current = RequestFloat(c.request, 0);
  // With loop current mode 0 the request is refused whatever the value, even the 0 mA that would
  // leave fixed mode.
  if (Multidrop(config)) return {kInMultidropMode, {}};
  if (current == 0.0f) {
    config.fixedLoopCurrent.reset();
  } else {
    // Not-a-number compares false with both limits, so it is caught here explicitly and answered
    // as too large.
    if (std::isnan(current) || current > kFixedCurrentHigh) return {HartResponseCode::PassedParameterTooLarge, {}};
    if (current < kFixedCurrentLow) return {HartResponseCode::PassedParameterTooSmall, {}};
    config.fixedLoopCurrent = current;
  }
  return {HartResponseCode::Success, SimReplyWriter().Float(current).Take()};
}

Result SelfTest(Context& c) {
  ++c.state.selfTests;
  return {HartResponseCode::Success, {}};
}

// Command 42: the device answers, then restarts; what only lived in memory is gone.
Result DeviceReset(Context& c) {
  auto& config = c.state.configuration;
  config.fixedLoopCurrent.reset();
  config.fixedVariables = {};
  // Lock code 2 is the permanent lock and survives the restart; codes 1 and 3 fall back to 0,
  // unlocked.
  if (config.lockCode != 2) config.lockCode = 0;
  c.state.RestartAfterReply();
  return {HartResponseCode::Success, {}};
}

// Commands 45 and 46: the reference meter's reading of the fixed output at 4 mA (zero) or 20 mA
// (gain) corrects the output.
Result CurrentTrim(Context& c, float aim) {
  auto& config = c.state.configuration;
  const float measured = RequestFloat(c.request, 0);
  if (Multidrop(config)) return {kInMultidropMode, {}};
  // The small tolerance allows for a fixed current that is not exactly the aim as a float.
  // Trimming at 4 mA while the output is fixed at 20 mA is refused.
  if (!config.fixedLoopCurrent || std::fabs(*config.fixedLoopCurrent - aim) > 1e-3f) return {kNotInFixedCurrentMode, {}};
  if (std::isnan(measured) || measured > aim + kTrimWindow) return {HartResponseCode::PassedParameterTooLarge, {}};
  if (measured < aim - kTrimWindow) return {HartResponseCode::PassedParameterTooSmall, {}};
  // The aim is either 4 or 20, so 10 simply separates the two. A zero reading of 4.1 adds -0.1 to
  // the offset; a gain reading of 19.8 multiplies the gain by 16 / 15.8, about 1.0127. Both build
  // on earlier trims instead of replacing them.
  if (aim < 10.0f)
    config.loopCurrentZeroTrim += aim - measured;
  else
    config.loopCurrentGainTrim *= (aim - 4.0f) / (measured - 4.0f);
  return {HartResponseCode::Success, SimReplyWriter().Float(measured).Take()};
}

Result CurrentTrimZero(Context& c) { return CurrentTrim(c, 4.0f); }
Result CurrentTrimGain(Context& c) { return CurrentTrim(c, 20.0f); }

Result WriteResponsePreambles(Context& c) {
  const std::uint8_t count = c.request[0];
  if (count > kMostPreambles) return {HartResponseCode::PassedParameterTooLarge, {}};
  if (count < kFewestPreambles) return {HartResponseCode::PassedParameterTooSmall, {}};
  // Writing the number already in use succeeds without marking the configuration as changed.
  if (count != c.state.identity.responsePreambles) {
    c.state.identity.responsePreambles = count;
    c.state.MarkConfigurationChanged();
  }
  return Echo(c, 1);
}

Result LockDevice(Context& c) {
  const std::uint8_t code = c.request[0];
  if (code > kLockAll) return {kInvalidLockCode, {}};
  c.state.configuration.lockCode = code;
  return Echo(c, 1);
}

Result Squawk(Context& c) {
  ++c.state.squawks;
  return {HartResponseCode::Success, {}};
}

Result ReadLockState(Context& c) {
  // A status set in the configuration is returned as it is and hides the one derived from the lock
  // code.
  if (const auto status = c.state.configuration.lockStatus) return {HartResponseCode::Success, {*status}};
  const std::uint8_t code = c.state.configuration.lockCode;
  // Code 1 gives 0x01, code 2 gives 0x03 and code 3 gives 0x09: the locked bit is set for every
  // nonzero code, and the others add to it.
  std::uint8_t status = code == 0 ? 0 : kLocked;
  if (code == 2) status |= kLockedPermanently;
  if (code == kLockAll) status |= kLockedForAll;
  return {HartResponseCode::Success, {status}};
}

}  // namespace

void AddServiceCommands(SimCommandTable& table) {
  table.Add({40, "enter_exit_fixed_pv_current_mode", 4, true, FixedCurrentMode});
  table.Add({41, "perform_self_test", 0, false, SelfTest});
  table.Add({42, "perform_device_reset", 0, false, DeviceReset});
  table.Add({45, "trim_pv_current_dac_zero", 4, true, CurrentTrimZero});
  table.Add({46, "trim_pv_current_dac_gain", 4, true, CurrentTrimGain});
  table.Add({59, "write_number_of_response_preambles", 1, true, WriteResponsePreambles});
  table.Add({71, "lock_device", 1, false, LockDevice});
  table.Add({72, "squawk", 0, false, Squawk});
  table.Add({76, "read_lock_device_state", 0, false, ReadLockState});
}

}  // namespace qv
