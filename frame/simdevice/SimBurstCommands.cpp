#include "frame/simdevice/SimBurstCommands.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/hart/HartCodes.h"
#include "frame/simdevice/SimCommandTable.h"
#include "frame/simdevice/SimDeviceState.h"
#include "frame/simdevice/SimReplyWriter.h"
#include "frame/simdevice/SimulatedQ480.h"

namespace qv {

namespace {

using Result = SimCommandResult;
using Context = SimCommandContext;

constexpr std::uint8_t kUpdateTimeAdjusted = 8;      // command 103
constexpr std::uint8_t kInvalidBurstMessage = 9;
constexpr std::uint8_t kInvalidClassification = 11;  // command 104
constexpr std::uint8_t kInvalidTriggerUnit = 12;     // command 104
constexpr std::uint8_t kInvalidTriggerMode = 13;     // command 104

constexpr std::uint32_t kShortestUpdatePeriod = 16000;  // 0.5 s in 1/32 ms
constexpr std::uint32_t kLongestUpdatePeriod = 3600u * 32000u;
constexpr std::uint8_t kLastTriggerMode = 4;
constexpr std::uint8_t kMessageCount = 3;
// The commands a burst message can publish.
constexpr std::array<std::uint16_t, 7> kPublishable = {1, 2, 3, 9, 33, 48, 110};

std::uint16_t Counter(std::uint64_t count) { return static_cast<std::uint16_t>(std::min<std::uint64_t>(count, 0xFFFF)); }

Result ReadCommunicationStatistics(Context& c) {
  return {HartResponseCode::Success, SimReplyWriter()
                                         .Unsigned(2, Counter(c.device.TransactionCount()))
                                         .Unsigned(2, Counter(c.device.ReplyCount()))
                                         .Unsigned(2, 0)  // no burst messages are sent
                                         .Take()};
}

// The message a request names at that position, or nothing for a number the device does not have.
SimBurstMessage* MessageAt(Context& c, std::size_t position) {
  const std::uint8_t number = position < c.request.size() ? c.request[position] : 0;
  return number < kMessageCount ? &c.state.configuration.burstMessages[number] : nullptr;
}

std::uint32_t ClampedPeriod(std::uint32_t period) {
  return std::clamp(period, kShortestUpdatePeriod, kLongestUpdatePeriod);
}

Result WriteBurstPeriod(Context& c) {
  SimBurstMessage* message = MessageAt(c, 0);
  if (!message) return {kInvalidBurstMessage, {}};
  const std::uint32_t period = ClampedPeriod(RequestUnsigned(c.request, 1, 4));
  const std::uint32_t maxPeriod = std::max(period, ClampedPeriod(RequestUnsigned(c.request, 5, 4)));
  const bool adjusted = period != RequestUnsigned(c.request, 1, 4) || maxPeriod != RequestUnsigned(c.request, 5, 4);
  message->updatePeriod = period;
  message->maxUpdatePeriod = maxPeriod;
  c.state.MarkConfigurationChanged();
  return {adjusted ? kUpdateTimeAdjusted : HartResponseCode::Success,
          SimReplyWriter().Byte(c.request[0]).Unsigned(4, period).Unsigned(4, maxPeriod).Take()};
}

Result WriteBurstTrigger(Context& c) {
  SimBurstMessage* message = MessageAt(c, 0);
  if (!message) return {kInvalidBurstMessage, {}};
  const std::uint8_t mode = c.request[1];
  const std::uint8_t classification = c.request[2];
  const std::uint8_t units = c.request[3];
  const float level = RequestFloat(c.request, 4);
  if (mode > kLastTriggerMode) return {kInvalidTriggerMode, {}};
  if (classification != HartClassification::NotClassified && classification != HartClassification::Temperature)
    return {kInvalidClassification, {}};
  if (mode != 0 && !SimDeviceState::IsTemperatureUnit(units)) return {kInvalidTriggerUnit, {}};
  if (std::isnan(level)) return {HartResponseCode::InvalidSelection, {}};
  message->triggerMode = mode;
  message->triggerClassification = classification;
  message->triggerUnits = units;
  message->triggerLevel = level;
  c.state.MarkConfigurationChanged();
  return {HartResponseCode::Success, std::vector<std::uint8_t>(c.request.begin(), c.request.begin() + 8)};
}

// Command 105: without a message number, message 0.
Result ReadBurstModeConfiguration(Context& c) {
  const SimBurstMessage* message = MessageAt(c, 0);
  if (!message) return {kInvalidBurstMessage, {}};
  SimReplyWriter w;
  w.Byte(message->mode).Byte(31);
  for (const std::uint8_t slot : message->slotCodes) w.Byte(slot);
  w.Byte(c.request.empty() ? 0 : c.request[0])
      .Byte(kMessageCount)
      .Unsigned(2, message->command)
      .Unsigned(4, message->updatePeriod)
      .Unsigned(4, message->maxUpdatePeriod)
      .Byte(message->triggerMode)
      .Byte(message->triggerClassification)
      .Byte(message->triggerUnits)
      .Float(message->triggerLevel);
  return {HartResponseCode::Success, w.Take()};
}

Result WriteBurstDeviceVariables(Context& c) {
  SimBurstMessage* message = MessageAt(c, 8);
  if (!message) return {kInvalidBurstMessage, {}};
  for (std::size_t slot = 0; slot < 8; ++slot)
    if (!SimDeviceState::HasVariable(c.request[slot])) return {HartResponseCode::InvalidSelection, {}};
  std::copy_n(c.request.begin(), 8, message->slotCodes.begin());
  c.state.MarkConfigurationChanged();
  return {HartResponseCode::Success, std::vector<std::uint8_t>(c.request.begin(), c.request.begin() + 9)};
}

Result WriteBurstCommandNumber(Context& c) {
  SimBurstMessage* message = MessageAt(c, 2);
  if (!message) return {kInvalidBurstMessage, {}};
  const auto command = static_cast<std::uint16_t>(RequestUnsigned(c.request, 0, 2));
  if (std::find(kPublishable.begin(), kPublishable.end(), command) == kPublishable.end())
    return {HartResponseCode::InvalidSelection, {}};
  message->command = command;
  c.state.MarkConfigurationChanged();
  return {HartResponseCode::Success, std::vector<std::uint8_t>(c.request.begin(), c.request.begin() + 3)};
}

Result BurstModeControl(Context& c) {
  SimBurstMessage* message = MessageAt(c, 1);
  if (!message) return {kInvalidBurstMessage, {}};
  const std::uint8_t mode = c.request[0];
  if (mode > 1) return {HartResponseCode::InvalidSelection, {}};
  message->mode = mode;
  c.state.MarkConfigurationChanged();
  return {HartResponseCode::Success, {mode, static_cast<std::uint8_t>(c.request.size() > 1 ? c.request[1] : 0)}};
}

Result ReadAllDynamicVariables(Context& c) {
  c.state.Sample();
  SimReplyWriter w;
  for (int slot = 0; slot < 4; ++slot) {
    const SimVariableValue v = c.state.DynamicVariable(slot);
    w.Byte(v.units).Float(v.value);
  }
  return {HartResponseCode::Success, w.Take()};
}

}  // namespace

void AddBurstCommands(SimCommandTable& table) {
  table.Add({95, "read_device_communication_statistics", 0, false, ReadCommunicationStatistics});
  table.Add({103, "write_burst_period", 9, true, WriteBurstPeriod});
  table.Add({104, "write_burst_trigger", 8, true, WriteBurstTrigger});
  table.Add({105, "read_burst_mode_configuration", 0, false, ReadBurstModeConfiguration});
  table.Add({107, "write_burst_device_variables", 9, true, WriteBurstDeviceVariables});
  table.Add({108, "write_burst_command_number", 3, true, WriteBurstCommandNumber});
  table.Add({109, "burst_mode_control", 1, true, BurstModeControl});
  table.Add({110, "read_all_dynamic_variables", 0, false, ReadAllDynamicVariables});
}

}  // namespace qv
