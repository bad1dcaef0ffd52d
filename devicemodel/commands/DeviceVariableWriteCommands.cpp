// The common-practice commands that write device variables: 51 (the dynamic variable
// assignments), 53, 55 and 56 (units, damping value and sensor serial number of the device
// variable that device_variable_code selects) and 79 (a device variable fixed for simulation).

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/commands/CommandBuilder.h"
#include "devicemodel/commands/ResponseCodeTexts.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

using namespace ResponseCodeText;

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
  return CommandSpec{51,
                     DDOperation::Write,
                     {{0, codes, codes}},
                     {{0, 0, kNoSpecificError},
                      {2, 3, kInvalidSelection},
                      {5, 3, kTooFewDataBytes},
                      {6, 6, kFieldDeviceSpecificError},
                      {7, 4, kInWriteProtectMode},
                      {16, 4, kAccessRestricted},
                      {32, 4, kBusy}}};
}

}  // namespace

QV_CMD_ROW(write_device_variable_assignments, WriteAssignments())

QV_CMD_ROW(write_device_variable_units, SelectedMemberWrite(53, "DIGITAL_UNITS", 2684, 2689,
                                                            {{0, 0, kNoSpecificError},
                                                             {5, 3, kTooFewDataBytes},
                                                             {6, 6, kFieldDeviceSpecificError},
                                                             {7, 4, kInWriteProtectMode},
                                                             {11, 3, kInvalidDeviceVariableCode},
                                                             {12, 3, kInvalidUnit},
                                                             {16, 4, kAccessRestricted},
                                                             {32, 4, kBusy}}))

QV_CMD_ROW(write_device_variable_damping_value, SelectedMemberWrite(55, "DAMPING_VALUE", 2749, 2754,
                                                                    {{0, 0, kNoSpecificError},
                                                                     {2, 3, kCalculatedOutputsSingleSensor},
                                                                     {3, 3, kValueTooHigh},
                                                                     {4, 3, kValueTooLow},
                                                                     {5, 3, kTooFewDataBytes},
                                                                     {6, 6, kFieldDeviceSpecificError},
                                                                     {7, 4, kInWriteProtectMode},
                                                                     {8, 1, kSetToNearestValue},
                                                                     {16, 4, kAccessRestricted},
                                                                     {32, 4, kBusy}}))

QV_CMD_ROW(write_device_variable_sensor_serial_number, SelectedMemberWrite(56, "SENSOR_SERIAL_NUMBER", 2781, 2786,
                                                                           {{0, 0, kNoSpecificError},
                                                                            {2, 3, kInvalidSelection},
                                                                            {5, 3, kTooFewDataBytes},
                                                                            {6, 6, kFieldDeviceSpecificError},
                                                                            {7, 4, kInWriteProtectMode},
                                                                            {16, 4, kAccessRestricted},
                                                                            {32, 4, kBusy}}))

QV_CMD_ROW(write_device_variable, CommandSpec{79,
                                              DDOperation::Write,
                                              {{0, SimulatedVariableItems(2810), SimulatedVariableItems(2822)}},
                                              {{0, 0, kNoSpecificError},
                                               {2, 3, kInvalidSelection},
                                               {5, 3, kTooFewDataBytes},
                                               {6, 6, kFieldDeviceSpecificError},
                                               {7, 4, kInWriteProtectMode},
                                               {10, 3, kInvalidWriteDeviceVariableCode},
                                               {16, 4, kAccessRestricted},
                                               {17, 3, kInvalidDeviceVariableCode},
                                               {18, 3, kInvalidUnit},
                                               {19, 3, kDeviceVariableNotAllowed},
                                               {32, 4, kBusy},
                                               {33, 4, kDelayedResponseInitiated},
                                               {34, 4, kDelayedResponseRunning},
                                               {35, 4, kDelayedResponseDead},
                                               {36, 4, kDelayedResponseConflict}}})

}  // namespace qv
