// The HART universal commands of the device, as rows for the command builder: identity (0, 11,
// 21), dynamic variables (1, 2, 3) and device variables with status (9).

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/commands/CommandBuilder.h"
#include "devicemodel/commands/CommonCodes.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

constexpr SourcePosition Univ(int line, int column) { return {DDSource::Universal, line, column}; }

// The reply of commands 0, 11 and 21 after the two status items.
std::vector<DataItemSpec> UniqueIdentifierReply() {
  return {Const(254),
          Var("device_type"),
          Var("request_preambles"),
          Var("universal_revision"),
          Var("transmitter_revision"),
          Var("software_revision"),
          Var("hardware_revision", 0xF8),
          Var("physical_signaling_code", 0x07),
          Var("device_flags"),
          Var("device_id"),
          Var("response_preambles"),
          Var("max_num_device_variables"),
          Var("config_change_counter"),
          Var("extended_fld_device_status"),
          Var("manufacturer_id"),
          Var("private_label_distributor"),
          Var("device_profile")};
}

CommandSpec UniqueIdentifier(std::int32_t number, std::int32_t operation, std::vector<DataItemSpec> request) {
  return CommandSpec{number, operation, {{0, std::move(request), UniqueIdentifierReply()}}, {CommonCode::kSuccess}};
}

// A member of the element of deviceVariables that a code variable selects.
DataItemSpec DeviceVariableMember(const char* codeVariable, const char* member, SourcePosition position) {
  return RefVar(Ref("deviceVariables", codeVariable, {member}, position));
}

const std::vector<ResponseCodeSpec>& DynamicVariableCodes() {
  static const std::vector<ResponseCodeSpec> codes = {CommonCode::kSuccess, CommonCode::kDeviceSpecific,
                                                      CommonCode::kUpdateFail, CommonCode::kAccessRestricted};
  return codes;
}

CommandSpec ReadDynamicVariablesAndPvCurrent() {
  struct Dynamic {
    const char* code;
    int line;
    int unitsColumn;
    int valueColumn;
  };
  static const Dynamic dynamics[] = {{"primary_variable_code", 448, 52, 106},
                                     {"secondary_variable_code", 449, 54, 110},
                                     {"tertiary_variable_code", 450, 53, 108},
                                     {"quaternary_variable_code", 451, 55, 112}};
  std::vector<DataItemSpec> reply = {Var("loopCurrent")};
  for (const auto& d : dynamics) {
    reply.push_back(DeviceVariableMember(d.code, "DIGITAL_UNITS", Univ(d.line, d.unitsColumn)));
    reply.push_back(DeviceVariableMember(d.code, "DIGITAL_VALUE", Univ(d.line, d.valueColumn)));
  }
  return CommandSpec{3, DDOperation::Read, {{0, {}, std::move(reply)}}, DynamicVariableCodes()};
}

// Command 9: four slots, each a code variable echoed with INDEX and INFO and six members of the
// device variable it selects; the three status members share one byte.
CommandSpec ReadDeviceVariablesAndStatus() {
  struct Member {
    const char* name;
    std::int32_t mask;
  };
  static const Member members[] = {{"CLASSIFICATION", 0},  {"DIGITAL_UNITS", 0},   {"DIGITAL_VALUE", 0},
                                   {"DATA_QUALITY", 0xC0}, {"LIMIT_STATUS", 0x30}, {"DEVICE_FAMILY_STATUS", 0x0F}};
  static const int firstLines[] = {548, 556, 564, 572};
  std::vector<DataItemSpec> request;
  std::vector<DataItemSpec> reply = {Var("extended_fld_device_status")};
  for (int slot = 0; slot < 4; ++slot) {
    const std::string code = "device_variable_code_" + std::to_string(slot + 1);
    request.push_back(IndexVar(code));
    reply.push_back(IndexVar(code));
    for (int m = 0; m < 6; ++m) {
      reply.push_back(
          RefVar(Ref("deviceVariables", code, {members[m].name}, Univ(firstLines[slot] + m, 53)), members[m].mask));
    }
  }
  return CommandSpec{9,
                     DDOperation::Read,
                     {{0, std::move(request), std::move(reply)}},
                     {CommonCode::kSuccess, CommonCode::kInvalidSelection, CommonCode::kTooFewDataBytes,
                      CommonCode::kDeviceSpecific, CommonCode::kUpdateFail, CommonCode::kDynamicVariablesReturned,
                      CommonCode::kAccessRestricted, CommonCode::kResponseTruncated}};
}

}  // namespace

QV_CMD_ROW(read_unique_identifier, UniqueIdentifier(0, DDOperation::Read, {}))
QV_CMD_ROW(read_unique_identifier_with_tag, UniqueIdentifier(11, DDOperation::Command, {Var("tag")}))
QV_CMD_ROW(read_unique_identifier_with_long_tag, UniqueIdentifier(21, DDOperation::Command, {Var("longTag")}))

QV_CMD_ROW(read_pv, CommandSpec{1,
                                DDOperation::Read,
                                {{0,
                                  {},
                                  {DeviceVariableMember("primary_variable_code", "DIGITAL_UNITS", Univ(402, 52)),
                                   DeviceVariableMember("primary_variable_code", "DIGITAL_VALUE", Univ(402, 106))}}},
                                DynamicVariableCodes()})

QV_CMD_ROW(read_pv_current_and_percent_range,
           CommandSpec{
               2, DDOperation::Read, {{0, {}, {Var("loopCurrent"), Var("percentRange")}}}, DynamicVariableCodes()})

QV_CMD_ROW(read_dynamic_variables_and_pv_current, ReadDynamicVariablesAndPvCurrent())
QV_CMD_ROW(read_device_variables_and_status, ReadDeviceVariablesAndStatus())

}  // namespace qv
