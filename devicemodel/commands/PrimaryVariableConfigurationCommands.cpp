// The common-practice commands that configure the primary variable: 34 (damping), 35 (range
// values), 36 and 37 (set the range values from the applied process), 44 (units) and 49 (sensor
// serial number). Their references name a member of the device variable that is the PV, so the
// variable written follows the current PV assignment.

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/commands/CommandBuilder.h"
#include "devicemodel/commands/ResponseCodeTexts.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

using namespace ResponseCodeText;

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

QV_CMD_ROW(write_pv_damping_value, PrimaryVariableWrite(34, "DAMPING_VALUE", 2455, 2459,
                                                        {{0, 0, kNoSpecificError},
                                                         {3, 3, kValueTooHigh},
                                                         {4, 3, kValueTooLow},
                                                         {5, 3, kTooFewDataBytes},
                                                         {6, 6, kFieldDeviceSpecificError},
                                                         {7, 4, kInWriteProtectMode},
                                                         {8, 1, kSetToNearestValue},
                                                         {16, 4, kAccessRestricted},
                                                         {32, 4, kBusy}}))

QV_CMD_ROW(write_pv_range_values,
           CommandSpec{
               35,
               DDOperation::Write,
               {{0,
                 {InfoRefVar(Ref("deviceVariables", "primary_variable_code", {"DIGITAL_UNITS"}, Common(241, 52))),
                  Var("upperRange_value"), Var("lowerRange_value")},
                 {InfoRefVar(Ref("deviceVariables", "primary_variable_code", {"DIGITAL_UNITS"}, Common(246, 52))),
                  Var("upperRange_value"), Var("lowerRange_value")}}},
               {{0, 0, kNoSpecificError},
                {2, 3, kInvalidSelection},
                {5, 3, kTooFewDataBytes},
                {6, 6, kFieldDeviceSpecificError},
                {7, 4, kInWriteProtectMode},
                {8, 1, kSetToNearestValue},
                {9, 3, kLowerRangeTooHigh},
                {10, 3, kLowerRangeTooLow},
                {11, 3, kUpperRangeTooHigh},
                {12, 3, kUpperRangeTooLow},
                {13, 3, kRangeValuesOutOfLimits},
                {14, 1, kSpanTooSmall},
                {16, 4, kAccessRestricted},
                {18, 3, kInvalidUnit},
                {29, 3, kInvalidSpan},
                {32, 4, kBusy}}})

QV_CMD_ROW(set_pv_upper_range_value, CommandSpec{36,
                                                 DDOperation::Command,
                                                 {{0, {}, {}}},
                                                 {{0, 0, kNoSpecificError},
                                                  {6, 6, kFieldDeviceSpecificError},
                                                  {7, 4, kInWriteProtectMode},
                                                  {8, 1, kSetToNearestValue},
                                                  {9, 5, kAppliedProcessTooHigh},
                                                  {10, 5, kAppliedProcessTooLow},
                                                  {14, 1, kSpanTooSmall},
                                                  {16, 4, kAccessRestricted},
                                                  {29, 3, kInvalidSpan},
                                                  {32, 4, kBusy}}})

QV_CMD_ROW(set_pv_lower_range_value, CommandSpec{37,
                                                 DDOperation::Command,
                                                 {{0, {}, {}}},
                                                 {{0, 0, kNoSpecificError},
                                                  {6, 6, kFieldDeviceSpecificError},
                                                  {7, 4, kInWriteProtectMode},
                                                  {9, 5, kAppliedProcessTooHigh},
                                                  {10, 5, kAppliedProcessTooLow},
                                                  {14, 1, kUpperRangePushedOverLimit},
                                                  {16, 4, kAccessRestricted},
                                                  {29, 3, kInvalidSpan},
                                                  {32, 4, kBusy}}})

QV_CMD_ROW(write_pv_units, PrimaryVariableWrite(44, "DIGITAL_UNITS", 2508, 2512,
                                                {{0, 0, kNoSpecificError},
                                                 {2, 3, kInvalidSelection},
                                                 {5, 3, kTooFewDataBytes},
                                                 {6, 6, kFieldDeviceSpecificError},
                                                 {7, 4, kInWriteProtectMode},
                                                 {16, 4, kAccessRestricted},
                                                 {32, 4, kBusy}}))

QV_CMD_ROW(write_pv_sensor_serial_number, PrimaryVariableWrite(49, "SENSOR_SERIAL_NUMBER", 2562, 2566,
                                                               {{0, 0, kNoSpecificError},
                                                                {5, 3, kTooFewDataBytes},
                                                                {6, 6, kFieldDeviceSpecificError},
                                                                {7, 4, kInWriteProtectMode},
                                                                {16, 4, kAccessRestricted},
                                                                {32, 4, kBusy}}))

}  // namespace qv
