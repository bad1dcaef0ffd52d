// Communication statistics (95) and the device's own definitions of the burst configuration
// commands 103 (update periods), 104 (trigger), 105 (read a burst message's configuration), 107
// (slot variables), 108 (command number) and 109 (burst mode). The burst message is the element of compat_burst_messages (and compat_burst_vars) that
// burst_message_number selects.

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/commands/CommandBuilder.h"
#include "devicemodel/commands/CommonCodes.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

constexpr const char* kMessageNumber = "burst_message_number";

// The members that set a message's trigger (104).
constexpr std::initializer_list<const char*> kTrigger = {"BURST_TRIGGER_MODE", "BURST_CLASSIFICATION", "BURST_UNIT",
                                                         "TRIGGER_LEVEL"};

// compat_burst_messages[burst_message_number].member, in the device's main source at column 65.
DataItemSpec MessageMember(const char* member, int line) {
  return RefVar(Ref("compat_burst_messages", kMessageNumber, {member}, {DDSource::Main, line, 65}));
}

// compat_burst_vars[burst_message_number][slot], at column 60 (105) or 63 (107).
DataItemSpec MessageSlot(std::int16_t slot, int line, int column = 60) {
  const SourcePosition position{DDSource::Main, line, column};
  return RefVar(ItemReference{"compat_burst_vars", kMessageNumber, 0, {ReferenceStep{"", slot}}, position, position});
}

// The message number (INDEX, INFO), then the members named from the first line on.
std::vector<DataItemSpec> MessageItems(std::initializer_list<const char*> members, int firstLine) {
  std::vector<DataItemSpec> items = {IndexVar(kMessageNumber)};
  for (const char* member : members) items.push_back(MessageMember(member, firstLine++));
  return items;
}

const ResponseCodeSpec kDelayedCodes[] = {CommonCode::kDelayedInitiated, CommonCode::kDelayedRunning,
                                          CommonCode::kDelayedDead, CommonCode::kDelayedConflict};

std::vector<ResponseCodeSpec> WithDelayedCodes(std::vector<ResponseCodeSpec> codes) {
  codes.insert(codes.end(), std::begin(kDelayedCodes), std::end(kDelayedCodes));
  return codes;
}

// The eight slots from the first line on, then the message number.
std::vector<DataItemSpec> SlotItems(int firstLine) {
  std::vector<DataItemSpec> items;
  for (std::int16_t slot = 0; slot < 8; ++slot) items.push_back(MessageSlot(slot, firstLine + slot, 63));
  items.push_back(IndexVar(kMessageNumber));
  return items;
}

// One member of the selected message, then the message number.
TransactionSpec MemberAndNumber(const char* member, int requestLine, int replyLine) {
  return {0,
          {MessageMember(member, requestLine), IndexVar(kMessageNumber)},
          {MessageMember(member, replyLine), IndexVar(kMessageNumber)}};
}

CommandSpec ReadBurstModeConfiguration() {
  std::vector<DataItemSpec> reply = {MessageMember("BURST_MODE_SELECT", 886), Const(31)};
  for (std::int16_t slot = 0; slot < 8; ++slot) reply.push_back(MessageSlot(slot, 888 + slot));
  reply.push_back(IndexVar(kMessageNumber));
  reply.push_back(Var("total_number_burst_messages"));
  int line = 898;
  for (const char* member : {"COMMAND_NUMBER", "UPDATE_PERIOD", "MAX_UPDATE_PERIOD", "BURST_TRIGGER_MODE",
                             "BURST_CLASSIFICATION", "BURST_UNIT", "TRIGGER_LEVEL"})
    reply.push_back(MessageMember(member, line++));
  return CommandSpec{105,
                     DDOperation::Read,
                     {{0, {IndexVar(kMessageNumber)}, std::move(reply)}},
                     {CommonCode::kCommandNotImplemented, CommonCode::kSuccess, CommonCode::kDeviceSpecific,
                      CommonCode::kInvalidBurstMessageMisc, CommonCode::kBusy}};
}

}  // namespace

QV_CMD_ROW(write_burst_device_variables,
           CommandSpec{107,
                       DDOperation::Write,
                       {{0, SlotItems(926), SlotItems(940)}},
                       {CommonCode::kAccessRestricted, CommonCode::kSuccess, CommonCode::kInvalidSelection,
                        CommonCode::kTooFewDataBytes, CommonCode::kDeviceSpecific, CommonCode::kWriteProtected,
                        CommonCode::kBurstConditionConflict, CommonCode::kInvalidBurstMessage}})

QV_CMD_ROW(write_burst_command_number,
           CommandSpec{108,
                       DDOperation::Write,
                       {MemberAndNumber("COMMAND_NUMBER", 964, 971)},
                       {CommonCode::kSuccess, CommonCode::kInvalidSelection, CommonCode::kTooFewDataBytes,
                        CommonCode::kDeviceSpecific, CommonCode::kWriteProtected, CommonCode::kBurstConditionConflict,
                        CommonCode::kInvalidBurstMessage}})

QV_CMD_ROW(burst_mode_control,
           CommandSpec{
               109,
               DDOperation::Write,
               {MemberAndNumber("BURST_MODE_SELECT", 984, 990)},
               WithDelayedCodes({CommonCode::kSuccess, CommonCode::kInvalidSelection, CommonCode::kTooFewDataBytes,
                                 CommonCode::kDeviceSpecific, CommonCode::kWriteProtected,
                                 CommonCode::kUpdatePeriodIncreased, CommonCode::kInsufficientBandwidth,
                                 CommonCode::kAccessRestricted, CommonCode::kBusy})})

QV_CMD_ROW(read_device_communication_statistics,
           CommandSpec{95,
                       DDOperation::Read,
                       {{0, {}, {Var("STX_count"), Var("ACK_count"), Var("BACK_count")}}},
                       {CommonCode::kSuccess, CommonCode::kDeviceSpecific}})

QV_CMD_ROW(write_burst_period,
           CommandSpec{103,
                       DDOperation::Write,
                       {{0, MessageItems({"UPDATE_PERIOD", "MAX_UPDATE_PERIOD"}, 830),
                         MessageItems({"UPDATE_PERIOD", "MAX_UPDATE_PERIOD"}, 837)}},
                       WithDelayedCodes({CommonCode::kSuccess, CommonCode::kTooFewDataBytes,
                                         CommonCode::kDeviceSpecific, CommonCode::kWriteProtected,
                                         CommonCode::kUpdateTimeAdjusted, CommonCode::kInvalidBurstMessageMisc,
                                         CommonCode::kAccessRestricted, CommonCode::kBusy})})

QV_CMD_ROW(write_burst_trigger,
           CommandSpec{104,
                       DDOperation::Write,
                       {{0, MessageItems(kTrigger, 851), MessageItems(kTrigger, 860)}},
                       WithDelayedCodes({CommonCode::kSuccess, CommonCode::kInvalidSelection, CommonCode::kValueTooHigh,
                                         CommonCode::kValueTooLow, CommonCode::kTooFewDataBytes,
                                         CommonCode::kDeviceSpecific, CommonCode::kWriteProtected,
                                         CommonCode::kInvalidBurstMessageMisc, CommonCode::kInvalidClassification,
                                         CommonCode::kInvalidUnit12, CommonCode::kInvalidBurstTriggerMode,
                                         CommonCode::kAccessRestricted, CommonCode::kBusy})})

QV_CMD_ROW(read_burst_mode_configuration, ReadBurstModeConfiguration())

}  // namespace qv
