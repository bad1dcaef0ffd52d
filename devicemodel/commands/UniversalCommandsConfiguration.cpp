// The HART universal commands of the device, as rows for the command builder: loop configuration
// and PV information (6, 7, 8, 14, 15), message, tag, descriptor, date and assembly number (12, 13,
// 16-20, 22), configuration-change reset (38) and additional device status (48).

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/commands/CommandBuilder.h"
#include "devicemodel/commands/CommonCodes.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

constexpr SourcePosition Univ(int line, int column) { return {DDSource::Universal, line, column}; }

// A member of the element of deviceVariables that primary_variable_code selects.
DataItemSpec PvMember(const char* member, int line) {
  return RefVar(Ref("deviceVariables", "primary_variable_code", {member}, Univ(line, 52)));
}

// dynamic_variables[element].DEVICE_VARIABLE.CLASSIFICATION: the element tested at column 36, the
// two members at column 52.
DataItemSpec DynamicClassification(std::int16_t element, int line) {
  return RefVar(Ref("dynamic_variables", element, {"DEVICE_VARIABLE", "CLASSIFICATION"}, Univ(line, 36),
                    Univ(line, 52)));
}

// A read command and its write command over the same data items.
std::vector<DataItemSpec> Items(std::initializer_list<const char*> names) {
  std::vector<DataItemSpec> items;
  for (const char* name : names) items.push_back(Var(name));
  return items;
}

CommandSpec ReadOf(std::int32_t number, std::initializer_list<const char*> names) {
  return CommandSpec{number,
                     DDOperation::Read,
                     {{0, {}, Items(names)}},
                     {CommonCode::kSuccess, CommonCode::kAccessRestricted, CommonCode::kBusy}};
}

CommandSpec WriteOf(std::int32_t number, std::initializer_list<const char*> names,
                    std::vector<ResponseCodeSpec> codes) {
  return CommandSpec{number, DDOperation::Write, {{0, Items(names), Items(names)}}, std::move(codes)};
}

std::vector<ResponseCodeSpec> WriteCodes(std::initializer_list<ResponseCodeSpec> more = {}) {
  std::vector<ResponseCodeSpec> codes = {CommonCode::kSuccess, CommonCode::kTooFewDataBytes,
                                         CommonCode::kDeviceSpecific, CommonCode::kWriteProtected};
  // Ascending by value: 9 sits before 16 and 32, the delayed-response codes after them.
  for (const auto& code : more)
    if (code.value < 16) codes.push_back(code);
  codes.push_back(CommonCode::kAccessRestricted);
  codes.push_back(CommonCode::kBusy);
  for (const auto& code : more)
    if (code.value > 32) codes.push_back(code);
  return codes;
}

// The status bytes of command 48 after response_code and device_status; info marks the items
// that carry INFO, except standardized_status_0, which never does in a reply.
std::vector<DataItemSpec> AdditionalStatus(bool info, bool infoOnLast) {
  std::vector<DataItemSpec> items;
  for (int i = 0; i < 6; ++i) {
    const std::string name = "device_specific_status_" + std::to_string(i);
    items.push_back(info ? InfoVar(name) : Var(name));
  }
  items.push_back(info ? InfoVar("extended_fld_device_status") : Var("extended_fld_device_status"));
  items.push_back(Const(0));
  items.push_back(infoOnLast ? InfoVar("standardized_status_0") : Var("standardized_status_0"));
  return items;
}

}  // namespace

QV_CMD_ROW(write_polling_address,
           CommandSpec{6,
                       DDOperation::Write,
                       {{0,
                         {Var("polling_address"), Var("loop_current_mode")},
                         {Var("polling_address"), Var("loop_current_mode")}}},
                       {CommonCode::kSuccess, CommonCode::kInvalidPollAddress, CommonCode::kTooFewDataBytes,
                        CommonCode::kDeviceSpecific, CommonCode::kWriteProtected, CommonCode::kInvalidMode,
                        CommonCode::kAccessRestricted, CommonCode::kBusy}})

QV_CMD_ROW(read_loop_configuration, CommandSpec{7,
                                                DDOperation::Read,
                                                {{0, {}, {Var("polling_address"), Var("loop_current_mode")}}},
                                                {CommonCode::kSuccess, CommonCode::kAccessRestricted}})

QV_CMD_ROW(read_dynamic_variable_classification,
           CommandSpec{8,
                       DDOperation::Read,
                       {{0,
                         {},
                         {DynamicClassification(1, 699), DynamicClassification(2, 700), DynamicClassification(3, 701),
                          DynamicClassification(4, 702)}}},
                       {CommonCode::kSuccess, CommonCode::kAccessRestricted}})

QV_CMD_ROW(read_pv_sensor_info, CommandSpec{14,
                                            DDOperation::Read,
                                            {{0,
                                              {},
                                              {PvMember("SENSOR_SERIAL_NUMBER", 722), PvMember("DIGITAL_UNITS", 723),
                                               PvMember("UPPER_SENSOR_LIMIT", 724), PvMember("LOWER_SENSOR_LIMIT", 725),
                                               PvMember("MINIMUM_SPAN", 726)}}},
                                            {CommonCode::kSuccess, CommonCode::kAccessRestricted, CommonCode::kBusy}})

QV_CMD_ROW(read_pv_output_info,
           CommandSpec{15,
                       DDOperation::Read,
                       {{0,
                         {},
                         {Var("loop_alarm_code"), Var("transfer_function"), PvMember("DIGITAL_UNITS", 758),
                          Var("upperRange_value"), Var("lowerRange_value"), PvMember("DAMPING_VALUE", 761),
                          Var("write_protect"), Const(250), Var("analog_channel_flags")}}},
                       {CommonCode::kSuccess, CommonCode::kAccessRestricted, CommonCode::kBusy}})

QV_CMD_ROW(read_message, ReadOf(12, {"message"}))
QV_CMD_ROW(write_message, WriteOf(17, {"message"}, WriteCodes()))
QV_CMD_ROW(read_tag_descriptor_date, ReadOf(13, {"tag", "descriptor", "date"}))
QV_CMD_ROW(write_tag_descriptor_date,
           WriteOf(18, {"tag", "descriptor", "date"}, WriteCodes({CommonCode::kInvalidDate})))
QV_CMD_ROW(read_final_assembly_number, ReadOf(16, {"final_assembly_number"}))
QV_CMD_ROW(write_final_assembly_number, WriteOf(19, {"final_assembly_number"}, WriteCodes()))
QV_CMD_ROW(read_long_tag, ReadOf(20, {"longTag"}))

QV_CMD_ROW(write_long_tag, WriteOf(22, {"longTag"},
                                   WriteCodes({CommonCode::kDelayedInitiated, CommonCode::kDelayedRunning,
                                               CommonCode::kDelayedDead, CommonCode::kDelayedConflict})))

QV_CMD_ROW(reset_configuration_change_flag,
           CommandSpec{38,
                       DDOperation::Command,
                       {{0, {}, {Var("config_change_counter")}},
                        {1, {InfoVar("config_change_counter")}, {InfoVar("config_change_counter")}}},
                       {CommonCode::kSuccess, CommonCode::kTooFewDataBytes, CommonCode::kDeviceSpecific,
                        CommonCode::kWriteProtected, CommonCode::kCounterMismatch, CommonCode::kAccessRestricted}})

QV_CMD_ROW(read_additional_device_status,
           CommandSpec{48,
                       DDOperation::Read,
                       {{0, {}, AdditionalStatus(false, false)},
                        {1, AdditionalStatus(true, true), AdditionalStatus(true, false)}},
                       {CommonCode::kSuccess, CommonCode::kTooFewDataBytes, CommonCode::kDeviceSpecific,
                        CommonCode::kUpdateInProgress, CommonCode::kStatusMismatch, CommonCode::kAccessRestricted}})

}  // namespace qv
