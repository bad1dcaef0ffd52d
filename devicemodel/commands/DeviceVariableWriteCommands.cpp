// The common-practice commands that write device variables: 51 (the dynamic variable
// assignments), 53, 55 and 56 (units, damping value and sensor serial number of the device
// variable that device_variable_code selects) and 79 (a device variable fixed for simulation).

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/commands/CommandBuilder.h"
#include "devicemodel/commands/CommonCodes.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

constexpr const char* kCode = "device_variable_code";

constexpr SourcePosition Common(int line, int column) { return {DDSource::CommonPractice, line, column}; }

// deviceVariables[device_variable_code].member
DataItemSpec SelectedMember(const char* member, int line, std::int32_t mask = 0) {
  return RefVar(Ref("deviceVariables", kCode, {member}, Common(line, 51)), mask);
}

// A write of one member of the selected device variable: the code (INDEX, INFO) and the member.
CommandSpec SelectedMemberWrite(std::int32_t number, const char* member, int requestLine, int replyLine,
                                std::vector<ResponseCodeSpec> codes) {
  return CommandSpec{number,
                     DDOperation::Write,
                     {{0,
                       {IndexVar(kCode), SelectedMember(member, requestLine)},
                       {IndexVar(kCode), SelectedMember(member, replyLine)}}},
                     std::move(codes)};
}

// The code, then the six members from the given line on; the three status members share one byte.
std::vector<DataItemSpec> SimulatedVariableItems(int firstLine) {
  return {IndexVar(kCode),
          SelectedMember("SIMULATED", firstLine),
          SelectedMember("DIGITAL_UNITS", firstLine + 1),
          SelectedMember("DIGITAL_VALUE", firstLine + 2),
          SelectedMember("DATA_QUALITY", firstLine + 3, 0xC0),
          SelectedMember("LIMIT_STATUS", firstLine + 4, 0x30),
          SelectedMember("DEVICE_FAMILY_STATUS", firstLine + 5, 0x0F)};
}

CommandSpec WriteAssignments() {
  const std::vector<DataItemSpec> codes = {Var("primary_variable_code"), Var("secondary_variable_code"),
                                           Var("tertiary_variable_code"), Var("quaternary_variable_code")};
  return CommandSpec{
      51,
      DDOperation::Write,
      {{0, codes, codes}},
      {CommonCode::kSuccess, CommonCode::kInvalidSelection, CommonCode::kTooFewDataBytes, CommonCode::kDeviceSpecific,
       CommonCode::kWriteProtected, CommonCode::kAccessRestricted, CommonCode::kBusy}};
}

}  // namespace

QV_CMD_ROW(write_device_variable_assignments, WriteAssignments())

QV_CMD_ROW(write_device_variable_units,
           SelectedMemberWrite(53, "DIGITAL_UNITS", 2684, 2689,
                               {CommonCode::kSuccess, CommonCode::kTooFewDataBytes, CommonCode::kDeviceSpecific,
                                CommonCode::kWriteProtected, CommonCode::kInvalidDeviceVariableCode11,
                                CommonCode::kInvalidUnit12, CommonCode::kAccessRestricted, CommonCode::kBusy}))

QV_CMD_ROW(write_device_variable_damping_value,
           SelectedMemberWrite(55, "DAMPING_VALUE", 2749, 2754,
                               {CommonCode::kSuccess, CommonCode::kCalculatedOutputsSingleSensor,
                                CommonCode::kValueTooHigh, CommonCode::kValueTooLow, CommonCode::kTooFewDataBytes,
                                CommonCode::kDeviceSpecific, CommonCode::kWriteProtected,
                                CommonCode::kSetToNearestValue, CommonCode::kAccessRestricted, CommonCode::kBusy}))

QV_CMD_ROW(write_device_variable_sensor_serial_number,
           SelectedMemberWrite(56, "SENSOR_SERIAL_NUMBER", 2781, 2786,
                               {CommonCode::kSuccess, CommonCode::kInvalidSelection, CommonCode::kTooFewDataBytes,
                                CommonCode::kDeviceSpecific, CommonCode::kWriteProtected, CommonCode::kAccessRestricted,
                                CommonCode::kBusy}))

QV_CMD_ROW(write_device_variable,
           CommandSpec{
               79,
               DDOperation::Write,
               {{0, SimulatedVariableItems(2810), SimulatedVariableItems(2822)}},
               {CommonCode::kSuccess, CommonCode::kInvalidSelection, CommonCode::kTooFewDataBytes,
                CommonCode::kDeviceSpecific, CommonCode::kWriteProtected, CommonCode::kInvalidWriteDeviceVariableCode,
                CommonCode::kAccessRestricted, CommonCode::kInvalidDeviceVariableCode17, CommonCode::kInvalidUnit18,
                CommonCode::kDeviceVariableNotAllowed, CommonCode::kBusy, CommonCode::kDelayedInitiated,
                CommonCode::kDelayedRunning, CommonCode::kDelayedDead, CommonCode::kDelayedConflict}})

}  // namespace qv
