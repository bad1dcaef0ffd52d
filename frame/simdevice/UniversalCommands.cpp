/*
 * Implements the universal commands as small handlers that read or change the device state and
 * return a code with reply data. The table at the end links each command number to its handler,
 * its least request length and whether it writes; SimulatedQ480 checks those before calling, so
 * handlers index the guaranteed bytes freely. Handlers that deliver measured values call Sample
 * before reading them. Most write handlers store, mark the configuration changed and build their
 * reply from the stored values, so the host sees what the device kept.
 */
#include "frame/simdevice/UniversalCommands.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/hart/HartCodes.h"
#include "frame/simdevice/Q480VariableCodes.h"
#include "frame/simdevice/SimCommandTable.h"
#include "frame/simdevice/SimDate.h"
#include "frame/simdevice/SimDeviceState.h"
#include "frame/simdevice/SimReplyWriter.h"
#include "frame/simdevice/SimulatedQ480.h"

namespace qv {

namespace {

using Result = SimCommandResult;
using Context = SimCommandContext;

constexpr std::size_t kMaxSlots = 8;
constexpr std::uint8_t kUpdateInProgress = 8;  // command 48

Result Ok(std::vector<std::uint8_t> data, std::uint8_t code = HartResponseCode::Success) { return {code, std::move(data)}; }
Result Fail(std::uint8_t code) { return {code, {}}; }
// The third field is the answered flag; Transact turns it into no reply at all, which is how a
// device behaves when a broadcast names another tag.
Result Silent() { return {0, {}, false}; }

// Text without its trailing blanks and zero bytes.
std::string_view TrimEnd(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.remove_suffix(1);
  return text;
}

// Shared by commands 0, 11 and 21, so all three give the same 22 bytes. Hosts read the fields by
// position, so their order and widths must stay.
std::vector<std::uint8_t> IdentityData(const SimIdentity& id, const SimConfiguration& config) {
  SimReplyWriter w;
  w.Byte(254)
      .Unsigned(2, id.expandedDeviceType)
      .Byte(id.requestPreambles)
      .Byte(id.universalRevision)
      .Byte(id.deviceRevision)
      .Byte(id.softwareRevision)
      .Byte(static_cast<std::uint8_t>(((id.hardwareRevision & 0x1F) << 3) | (id.physicalSignalingCode & 0x07)))
      .Byte(id.deviceFlags)
      .Unsigned(3, id.deviceId & 0xFFFFFF)
      .Byte(id.responsePreambles)
      .Byte(id.maxDeviceVariables)
      .Unsigned(2, config.configChangeCounter)
      .Byte(config.extendedDeviceStatus)
      .Unsigned(2, id.manufacturerId)
      .Unsigned(2, id.privateLabelDistributor)
      .Byte(id.deviceProfile);
  return w.Take();
}

Result ReadUniqueIdentifier(Context& c) {
  // Takes the presented identity rather than the stored one, so that an injected wrong identity
  // shows here. The change counter and extended status still come from the real configuration.
  return Ok(IdentityData(c.device.PresentedIdentity(), c.state.configuration));
}

Result ReadUniqueIdentifierWithTag(Context& c) {
  SimReplyWriter own;
  // The device's own tag is packed and compared with the request byte by byte, so the request
  // never needs decoding. Eight characters of six bits make the 6 bytes the table demands.
  own.Packed(kTagCharacters, c.state.configuration.tag);
  const std::vector<std::uint8_t> packedOwn = own.Take();
  if (!std::equal(packedOwn.begin(), packedOwn.end(), c.request.begin())) return Silent();
  return ReadUniqueIdentifier(c);
}

Result ReadUniqueIdentifierWithLongTag(Context& c) {
  const std::string_view asked(reinterpret_cast<const char*>(c.request.data()), kLongTagBytes);
  // Padding is ignored on both sides: "PUMP" filled up with blanks matches "PUMP" filled up with
  // zero bytes. Blanks inside the tag still count.
  if (TrimEnd(asked) != TrimEnd(c.state.configuration.longTag)) return Silent();
  return ReadUniqueIdentifier(c);
}

Result ReadPrimaryVariable(Context& c) {
  c.state.Sample();
  const SimVariableValue pv = c.state.DynamicVariable(0);
  return Ok(SimReplyWriter().Byte(pv.units).Float(pv.value).Take());
}

Result ReadCurrentAndPercent(Context& c) {
  c.state.Sample();
  return Ok(SimReplyWriter().Float(c.state.LoopCurrent()).Float(c.state.PercentOfRange()).Take());
}

Result ReadDynamicVariables(Context& c) {
  // One sample serves the whole reply, so the current and the four variables are read after the
  // same Sample call. The reply is 4 + 4 x 5 = 24 bytes.
  c.state.Sample();
  SimReplyWriter w;
  w.Float(c.state.LoopCurrent());
  for (int slot = 0; slot < 4; ++slot) {
    const SimVariableValue v = c.state.DynamicVariable(slot);
    w.Byte(v.units).Float(v.value);
  }
  return Ok(w.Take());
}

Result WritePollingAddress(Context& c) {
  const std::uint8_t address = c.request[0];
  if (address > kMaxPollingAddress) return Fail(HartResponseCode::InvalidSelection);
  std::uint8_t mode = 0;
  // Both bytes are checked before anything is stored. A request of just 5 gives mode 0 and just 0
  // gives mode 1, while 5 followed by 1 keeps mode 1 at address 5.
  if (c.request.size() >= 2) {
    mode = c.request[1];
    if (mode > 1) return Fail(HartResponseCode::InvalidModeSelection);
  } else {
    // A request without the mode byte: the loop current follows the address as in older revisions.
    mode = address == 0 ? 1 : 0;
  }
  SimConfiguration& config = c.state.configuration;
  // Writing the values already in force succeeds without marking the configuration changed.
  if (config.pollingAddress != address || config.loopCurrentMode != mode) {
    config.pollingAddress = address;
    config.loopCurrentMode = mode;
    c.state.MarkConfigurationChanged();
  }
  return Ok(SimReplyWriter().Byte(address).Byte(mode).Take());
}

Result ReadLoopConfiguration(Context& c) {
  return Ok(SimReplyWriter().Byte(c.state.configuration.pollingAddress).Byte(c.state.configuration.loopCurrentMode).Take());
}

Result ReadDynamicVariableClassification(Context& c) {
  SimReplyWriter w;
  for (int slot = 0; slot < 4; ++slot) w.Byte(c.state.DynamicVariable(slot).classification);
  return Ok(w.Take());
}

Result ReadDeviceVariablesAndStatus(Context& c) {
  c.state.Sample();
  SimReplyWriter w;
  w.Byte(c.state.configuration.extendedDeviceStatus);
  // Codes beyond the eighth are ignored, not refused. Each slot takes 8 bytes after the leading
  // status byte, so three codes give 25 bytes.
  const std::size_t slots = std::min(c.request.size(), kMaxSlots);
  for (std::size_t i = 0; i < slots; ++i) {
    const std::uint8_t code = c.request[i];
    SimVariableValue v;
    if (auto found = c.state.Variable(code)) {
      v = *found;
    } else {
      // An unknown code does not fail the command: its slot carries the asked code with the values
      // of the not-used variable, and the other slots stay useful. This relies on the state always
      // knowing NotUsed, as the result is dereferenced unchecked.
      v = *c.state.Variable(Q480Variable::NotUsed);
    }
    w.Byte(code).Byte(v.classification).Byte(v.units).Float(v.value).Byte(v.status);
  }
  return Ok(w.Take());
}

Result ReadMessage(Context& c) {
  return Ok(SimReplyWriter().Packed(kMessageCharacters, c.state.configuration.message).Take());
}

// Has the layout of the command 18 request: 6 bytes of packed tag, 12 of packed descriptor, then
// day, month and year, 21 in all.
std::vector<std::uint8_t> TagDescriptorDate(const SimConfiguration& config) {
  return SimReplyWriter()
      .Packed(kTagCharacters, config.tag)
      .Packed(kDescriptorCharacters, config.descriptor)
      .Byte(config.dateDay)
      .Byte(config.dateMonth)
      .Byte(config.dateYear)
      .Take();
}

Result ReadTagDescriptorDate(Context& c) { return Ok(TagDescriptorDate(c.state.configuration)); }

Result ReadPvSensorInfo(Context& c) {
  const SimVariableValue pv = c.state.DynamicVariable(0);
  return Ok(SimReplyWriter()
                .Unsigned(3, pv.sensorSerialNumber)
                .Byte(pv.units)
                .Float(pv.upperSensorLimit)
                .Float(pv.lowerSensorLimit)
                .Float(pv.minimumSpan)
                .Take());
}

Result ReadPvOutputInfo(Context& c) {
  const SimConfiguration& config = c.state.configuration;
  // Units and damping come from the variable mapped to the first slot; range, alarm and protection
  // settings belong to the device as a whole.
  const SimVariableValue pv = c.state.DynamicVariable(0);
  return Ok(SimReplyWriter()
                .Byte(config.alarmSelection)
                .Byte(config.transferFunction)
                .Byte(pv.units)
                .Float(config.upperRangeValue)
                .Float(config.lowerRangeValue)
                .Float(pv.damping)
                .Byte(config.writeProtect)
                .Byte(250)
                .Byte(config.analogChannelFlags)
                .Take());
}

Result ReadFinalAssemblyNumber(Context& c) {
  return Ok(SimReplyWriter().Unsigned(3, c.state.configuration.finalAssemblyNumber).Take());
}

// The message "HART5" or "HART7" (blanks after it) switches the universal revision the device
// conforms to.
void SwitchRevisionByMessage(SimDeviceState& state) {
  // The whole text must match, so "HART7 A" changes nothing. A message of blanks makes the search
  // return npos and becomes an empty text. Other messages leave the revision as it was last set.
  const std::string& message = state.configuration.message;
  const auto end = message.find_last_not_of(' ');
  const std::string text = end == std::string::npos ? std::string() : message.substr(0, end + 1);
  if (text == "HART5") state.identity.universalRevision = 5;
  if (text == "HART7") state.identity.universalRevision = 7;
}

Result WriteMessage(Context& c) {
  c.state.configuration.message = RequestPacked(c.request, 0, kMessageCharacters);
  // Reads the message from the configuration, so it has to follow the assignment above.
  SwitchRevisionByMessage(c.state);
  c.state.MarkConfigurationChanged();
  return ReadMessage(c);
}

Result WriteTagDescriptorDate(Context& c) {
  const std::uint8_t day = c.request[18];
  const std::uint8_t month = c.request[19];
  const std::uint8_t year = c.request[20];
  // The date is checked before the first field is stored, so a refused request leaves tag and
  // descriptor untouched too.
  if (!IsValidSimDate(day, month, year)) return Fail(HartResponseCode::InvalidDateCode);
  SimConfiguration& config = c.state.configuration;
  config.tag = RequestPacked(c.request, 0, kTagCharacters);
  config.descriptor = RequestPacked(c.request, 6, kDescriptorCharacters);
  config.dateDay = day;
  config.dateMonth = month;
  config.dateYear = year;
  c.state.MarkConfigurationChanged();
  return Ok(TagDescriptorDate(config));
}

Result WriteFinalAssemblyNumber(Context& c) {
  // Three bytes hold the number, so it cannot exceed 0xFFFFFF. Writing the same number again still
  // marks a change.
  c.state.configuration.finalAssemblyNumber = RequestUnsigned(c.request, 0, 3);
  c.state.MarkConfigurationChanged();
  return ReadFinalAssemblyNumber(c);
}

Result ReadLongTag(Context& c) { return Ok(SimReplyWriter().Latin1(kLongTagBytes, c.state.configuration.longTag).Take()); }

Result WriteLongTag(Context& c) {
  // Copies a fixed number of bytes, which the table's minimum of 32 guarantees. Zero bytes at the
  // end are padding and go; trailing blanks are stored and are ignored later when command 21
  // compares.
  std::string text(reinterpret_cast<const char*>(c.request.data()), kLongTagBytes);
  while (!text.empty() && text.back() == '\0') text.pop_back();
  c.state.configuration.longTag = text;
  c.state.MarkConfigurationChanged();
  return ReadLongTag(c);
}

Result ResetConfigurationChangedFlag(Context& c) {
  SimConfiguration& config = c.state.configuration;
  // An empty request resets the flag unconditionally, and a single byte is half a counter. With
  // two bytes the host must name the current counter: if it is 7 and the host sends 6, the flag
  // stays set, so a change the host has not seen is not hidden.
  if (c.request.size() == 1) return Fail(HartResponseCode::TooFewDataBytes);
  if (c.request.size() >= 2 && RequestUnsigned(c.request, 0, 2) != config.configChangeCounter)
    return Fail(HartResponseCode::ConfigCounterMismatch);
  config.configurationChanged = false;
  return Ok(SimReplyWriter().Unsigned(2, config.configChangeCounter).Take());
}

// Response code 8 "update in progress" while a user trim is being applied.
Result ReadAdditionalDeviceStatus(Context& c) {
  // Held by value, so the reply carries the bytes as they were before AdditionalStatusRead is
  // called.
  const auto status = c.state.AdditionalStatus();
  std::uint8_t code = HartResponseCode::Success;
  // Counts reads, not time: a value of 2 makes the next two reads answer 8 and the third one
  // succeed.
  if (c.state.configuration.trimUpdateReads > 0) {
    --c.state.configuration.trimUpdateReads;
    code = kUpdateInProgress;
  }
  if (!c.request.empty()) {
    if (c.request.size() < status.size()) return Fail(HartResponseCode::TooFewDataBytes);
    // The host may send back the bytes it last saw. A difference replaces the update-in-progress
    // code, and the reply still carries the current bytes.
    if (!std::equal(status.begin(), status.end(), c.request.begin())) code = HartResponseCode::StatusBytesMismatch;
  }
  c.state.AdditionalStatusRead();
  return Ok(std::vector<std::uint8_t>(status.begin(), status.end()), code);
}

}  // namespace

void AddUniversalCommands(SimCommandTable& table) {
  // A plain function pointer and a C string keep the row a literal type, so the table can be
  // constexpr; Add receives the same five values.
  struct Row {
    std::uint16_t number;
    const char* name;
    std::size_t minRequestBytes;
    bool writes;
    SimCommandResult (*handler)(SimCommandContext&);
  };
  // The minimum is what a handler indexes without asking. Command 6 needs 1 because its mode byte
  // is optional; 38 and 48 have 0 and check the length themselves. Command 38 is not marked as
  // writing, so it also works on a write-protected or locked device.
  static constexpr Row kRows[] = {
      {0, "read_unique_identifier", 0, false, ReadUniqueIdentifier},
      {1, "read_pv", 0, false, ReadPrimaryVariable},
      {2, "read_pv_current_and_percent_range", 0, false, ReadCurrentAndPercent},
      {3, "read_dynamic_variables_and_pv_current", 0, false, ReadDynamicVariables},
      {6, "write_polling_address", 1, true, WritePollingAddress},
      {7, "read_loop_configuration", 0, false, ReadLoopConfiguration},
      {8, "read_dynamic_variable_classification", 0, false, ReadDynamicVariableClassification},
      {9, "read_device_variables_and_status", 1, false, ReadDeviceVariablesAndStatus},
      {11, "read_unique_identifier_with_tag", 6, false, ReadUniqueIdentifierWithTag},
      {12, "read_message", 0, false, ReadMessage},
      {13, "read_tag_descriptor_date", 0, false, ReadTagDescriptorDate},
      {14, "read_pv_sensor_info", 0, false, ReadPvSensorInfo},
      {15, "read_pv_output_info", 0, false, ReadPvOutputInfo},
      {16, "read_final_assembly_number", 0, false, ReadFinalAssemblyNumber},
      {17, "write_message", 24, true, WriteMessage},
      {18, "write_tag_descriptor_date", 21, true, WriteTagDescriptorDate},
      {19, "write_final_assembly_number", 3, true, WriteFinalAssemblyNumber},
      {20, "read_long_tag", 0, false, ReadLongTag},
      {21, "read_unique_identifier_with_long_tag", 32, false, ReadUniqueIdentifierWithLongTag},
      {22, "write_long_tag", 32, true, WriteLongTag},
      {38, "reset_configuration_change_flag", 0, false, ResetConfigurationChangedFlag},
      {48, "read_additional_device_status", 0, false, ReadAdditionalDeviceStatus},
  };
  for (const Row& row : kRows) table.Add({row.number, row.name, row.minRequestBytes, row.writes, row.handler});
}

}  // namespace qv
