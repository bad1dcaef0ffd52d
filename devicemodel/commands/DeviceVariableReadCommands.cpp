// The common-practice commands that read device variables: 33 (up to four device variables by
// code), 50 (the codes mapped to the dynamic variables), 54 (the information of one device
// variable by code) and 110 (units and values of the four dynamic variables).

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/commands/CommandBuilder.h"
#include "devicemodel/commands/CommonCodes.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

constexpr SourcePosition Common(int line, int column) { return {DDSource::CommonPractice, line, column}; }

DataItemSpec DeviceVariableMember(const std::string& codeVariable, const char* member, SourcePosition position) {
  return RefVar(Ref("deviceVariables", codeVariable, {member}, position));
}

CommandSpec ReadDeviceVariables() {
  std::vector<DataItemSpec> request;
  std::vector<DataItemSpec> reply;
  for (int slot = 0; slot < 4; ++slot) {
    const std::string code = "device_variable_code_" + std::to_string(slot + 1);
    const int unitsLine = 2609 + 3 * slot;
    request.push_back(IndexVar(code));
    reply.push_back(IndexVar(code));
    reply.push_back(DeviceVariableMember(code, "DIGITAL_UNITS", Common(unitsLine, 53)));
    reply.push_back(DeviceVariableMember(code, "DIGITAL_VALUE", Common(unitsLine + 1, 53)));
  }
  return CommandSpec{33,
                     DDOperation::Read,
                     {{0, std::move(request), std::move(reply)}},
                     {CommonCode::kSuccess, CommonCode::kInvalidSelection, CommonCode::kTooFewDataBytes,
                      CommonCode::kDeviceSpecific, CommonCode::kUpdateFail, CommonCode::kAccessRestricted}};
}

// Units and value of each dynamic variable, each member reported at a column of its own.
CommandSpec ReadAllDynamicVariables() {
  struct Slot {
    const char* code;
    int unitsColumn;
    int valueColumn;
  };
  const Slot slots[] = {{"primary_variable_code", 52, 106},
                        {"secondary_variable_code", 54, 110},
                        {"tertiary_variable_code", 53, 108},
                        {"quaternary_variable_code", 55, 112}};
  std::vector<DataItemSpec> reply;
  int line = 7292;
  for (const Slot& slot : slots) {
    reply.push_back(DeviceVariableMember(slot.code, "DIGITAL_UNITS", Common(line, slot.unitsColumn)));
    reply.push_back(DeviceVariableMember(slot.code, "DIGITAL_VALUE", Common(line, slot.valueColumn)));
    ++line;
  }
  return CommandSpec{110,
                     DDOperation::Read,
                     {{0, {}, std::move(reply)}},
                     {CommonCode::kSuccess, CommonCode::kDeviceSpecific, CommonCode::kWriteProtected,
                      CommonCode::kUpdateFail, CommonCode::kAccessRestricted}};
}

CommandSpec ReadDeviceVariableInformation() {
  static const char* const members[] = {"SENSOR_SERIAL_NUMBER", "DIGITAL_UNITS", "UPPER_SENSOR_LIMIT",
                                        "LOWER_SENSOR_LIMIT",   "DAMPING_VALUE", "MINIMUM_SPAN",
                                        "CLASSIFICATION",       "DEVICE_FAMILY", "UPDATE_TIME_PERIOD"};
  std::vector<DataItemSpec> reply = {IndexVar("device_variable_code")};
  int line = 2718;
  for (const char* member : members)
    reply.push_back(DeviceVariableMember("device_variable_code", member, Common(line++, 51)));
  return CommandSpec{54,
                     DDOperation::Read,
                     {{0, {IndexVar("device_variable_code")}, std::move(reply)}},
                     {CommonCode::kSuccess, CommonCode::kInvalidSelection, CommonCode::kTooFewDataBytes,
                      CommonCode::kDeviceSpecific, CommonCode::kAccessRestricted, CommonCode::kBusy}};
}

}  // namespace

QV_CMD_ROW(read_all_dynamic_variables, ReadAllDynamicVariables())
QV_CMD_ROW(read_device_variables, ReadDeviceVariables())

QV_CMD_ROW(read_device_variable_assignments,
           CommandSpec{50,
                       DDOperation::Read,
                       {{0,
                         {},
                         {Var("primary_variable_code"), Var("secondary_variable_code"), Var("tertiary_variable_code"),
                          Var("quaternary_variable_code")}}},
                       {CommonCode::kSuccess, CommonCode::kDeviceSpecific, CommonCode::kAccessRestricted}})

QV_CMD_ROW(read_device_variable_information, ReadDeviceVariableInformation())

}  // namespace qv
