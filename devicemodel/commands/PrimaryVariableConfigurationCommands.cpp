// The common-practice commands that configure the primary variable: 34 (damping), 35 (range
// values), 36 and 37 (set the range values from the applied process), 44 (units) and 49 (sensor
// serial number). Their references name a member of the device variable that is the PV, so the
// variable written follows the current PV assignment.

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/commands/CommandBuilder.h"
#include "devicemodel/commands/CommonCodes.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

constexpr SourcePosition Common(int line, int column) { return {DDSource::CommonPractice, line, column}; }

// deviceVariables[primary_variable_code].member
DataItemSpec PrimaryVariableMember(const char* member, SourcePosition position) {
  return RefVar(Ref("deviceVariables", "primary_variable_code", {member}, position));
}

// A write command of one PV member: the request item at its position, the reply item at its own.
CommandSpec PrimaryVariableWrite(std::int32_t number, const char* member, int requestLine, int replyLine,
                                 std::vector<ResponseCodeSpec> codes) {
  return CommandSpec{number,
                     DDOperation::Write,
                     {{0,
                       {PrimaryVariableMember(member, Common(requestLine, 52))},
                       {PrimaryVariableMember(member, Common(replyLine, 82))}}},
                     std::move(codes)};
}

}  // namespace

QV_CMD_ROW(write_pv_damping_value,
           PrimaryVariableWrite(34, "DAMPING_VALUE", 2455, 2459,
                                {CommonCode::kSuccess, CommonCode::kValueTooHigh, CommonCode::kValueTooLow,
                                 CommonCode::kTooFewDataBytes, CommonCode::kDeviceSpecific, CommonCode::kWriteProtected,
                                 CommonCode::kSetToNearestValue, CommonCode::kAccessRestricted, CommonCode::kBusy}))

QV_CMD_ROW(write_pv_range_values,
           CommandSpec{
               35,
               DDOperation::Write,
               {{0,
                 {InfoRefVar(Ref("deviceVariables", "primary_variable_code", {"DIGITAL_UNITS"}, Common(241, 52))),
                  Var("upperRange_value"), Var("lowerRange_value")},
                 {InfoRefVar(Ref("deviceVariables", "primary_variable_code", {"DIGITAL_UNITS"}, Common(246, 52))),
                  Var("upperRange_value"), Var("lowerRange_value")}}},
               {CommonCode::kSuccess, CommonCode::kInvalidSelection, CommonCode::kTooFewDataBytes,
                CommonCode::kDeviceSpecific, CommonCode::kWriteProtected, CommonCode::kSetToNearestValue,
                CommonCode::kLowerRangeTooHigh, CommonCode::kLowerRangeTooLow, CommonCode::kUpperRangeTooHigh,
                CommonCode::kUpperRangeTooLow, CommonCode::kRangeValuesOutOfLimits, CommonCode::kSpanTooSmall,
                CommonCode::kAccessRestricted, CommonCode::kInvalidUnit18, CommonCode::kInvalidSpan,
                CommonCode::kBusy}})

QV_CMD_ROW(set_pv_upper_range_value,
           CommandSpec{
               36,
               DDOperation::Command,
               {{0, {}, {}}},
               {CommonCode::kSuccess, CommonCode::kDeviceSpecific, CommonCode::kWriteProtected,
                CommonCode::kSetToNearestValue, CommonCode::kAppliedProcessTooHigh, CommonCode::kAppliedProcessTooLow,
                CommonCode::kSpanTooSmall, CommonCode::kAccessRestricted, CommonCode::kInvalidSpan, CommonCode::kBusy}})

QV_CMD_ROW(set_pv_lower_range_value,
           CommandSpec{37,
                       DDOperation::Command,
                       {{0, {}, {}}},
                       {CommonCode::kSuccess, CommonCode::kDeviceSpecific, CommonCode::kWriteProtected,
                        CommonCode::kAppliedProcessTooHigh, CommonCode::kAppliedProcessTooLow,
                        CommonCode::kUpperRangePushedOverLimit, CommonCode::kAccessRestricted, CommonCode::kInvalidSpan,
                        CommonCode::kBusy}})

QV_CMD_ROW(write_pv_units,
           PrimaryVariableWrite(44, "DIGITAL_UNITS", 2508, 2512,
                                {CommonCode::kSuccess, CommonCode::kInvalidSelection, CommonCode::kTooFewDataBytes,
                                 CommonCode::kDeviceSpecific, CommonCode::kWriteProtected,
                                 CommonCode::kAccessRestricted, CommonCode::kBusy}))

QV_CMD_ROW(write_pv_sensor_serial_number,
           PrimaryVariableWrite(49, "SENSOR_SERIAL_NUMBER", 2562, 2566,
                                {CommonCode::kSuccess, CommonCode::kTooFewDataBytes, CommonCode::kDeviceSpecific,
                                 CommonCode::kWriteProtected, CommonCode::kAccessRestricted, CommonCode::kBusy}))

}  // namespace qv
