/*
 * Serves the commands that set, report and clear the recorded minimum and maximum of a numbered
 * parameter. Each handler finds its entry in the device state through Parameter and refuses the
 * request when the number is out of range. The two configuration commands share one reply builder,
 * so a write answers in the same form as a read.
 */
#include "frame/simdevice/SimMinMaxCommands.h"

#include <bit>

#include "platform/hart/HartCodes.h"
#include "frame/simdevice/SimCommandTable.h"
#include "frame/simdevice/SimDeviceState.h"
#include "frame/simdevice/SimReplyWriter.h"

namespace qv {

namespace {

using Result = SimCommandResult;
using Context = SimCommandContext;

constexpr std::uint8_t kInvalidParameter = 9;
constexpr std::uint8_t kInvalidTrackingMode = 13;
constexpr std::uint8_t kInvalidVariableCode = 17;
constexpr std::size_t kReservedBytes = 12;
const float kNotANumber = std::bit_cast<float>(0x7FA00000u);

// The tracked parameter (1 to 4) the request names first.
SimMinMaxTracking* Parameter(Context& c) {
  // Numbers 1 to 4 map to entries 0 to 3; 0 or 5 gives a null pointer, which callers must check
  // before use.
  const std::uint8_t number = c.request[0];
  return number >= 1 && number <= 4 ? &c.state.configuration.minMax[number - 1] : nullptr;
}

Result Configuration(Context& c, const SimMinMaxTracking& tracking) {
  return {HartResponseCode::Success, {c.request[0], c.state.configuration.minMaxTrackingMode, tracking.code}};
}

Result WriteConfiguration(Context& c) {
  SimMinMaxTracking* tracking = Parameter(c);
  if (!tracking) return {kInvalidParameter, {}};
  const std::uint8_t mode = c.request[1];
  const std::uint8_t code = c.request[2];
  if (mode > 1) return {kInvalidTrackingMode, {}};
  if (!SimDeviceState::HasVariable(code)) return {kInvalidVariableCode, {}};
  auto& config = c.state.configuration;
  // Compared before the new code is stored: extremes recorded for the old variable would be wrong
  // for the new one. Changing only the mode keeps them.
  if (code != tracking->code) c.state.ClearMinMax(static_cast<std::size_t>(c.request[0] - 1));
  tracking->code = code;
  config.minMaxTrackingMode = mode;
  c.state.MarkConfigurationChanged();
  return Configuration(c, *tracking);
}

Result ReadConfiguration(Context& c) {
  const SimMinMaxTracking* tracking = Parameter(c);
  if (!tracking) return {kInvalidParameter, {}};
  return Configuration(c, *tracking);
}

// Command 203: nothing recorded yet reads as not-a-number.
Result ReadValues(Context& c) {
  c.state.Sample();
  const SimMinMaxTracking* tracking = Parameter(c);
  if (!tracking) return {kInvalidParameter, {}};
  SimReplyWriter w;
  w.Byte(c.request[0])
      .Byte(c.state.configuration.units)
      .Float(tracking->minimum.value_or(kNotANumber))
      .Float(tracking->maximum.value_or(kNotANumber));
  // Pads the reply to a fixed 22 bytes: 1 + 1 + 4 + 4 + 12.
  for (std::size_t i = 0; i < kReservedBytes; ++i) w.Byte(0);
  return {HartResponseCode::Success, w.Take()};
}

Result ClearValues(Context& c) {
  if (!Parameter(c)) return {kInvalidParameter, {}};
  c.state.ClearMinMax(static_cast<std::size_t>(c.request[0] - 1));
  return {HartResponseCode::Success, {c.request[0]}};
}

}  // namespace

void AddMinMaxCommands(SimCommandTable& table) {
  // The number after the name matches the request bytes the handler reads.
  table.Add({201, "write_min_max_configuration", 3, true, WriteConfiguration});
  table.Add({202, "read_min_max_configuration", 1, false, ReadConfiguration});
  table.Add({203, "read_min_max_values", 1, false, ReadValues});
  table.Add({204, "clear_min_max_values", 1, true, ClearValues});
}

}  // namespace qv
