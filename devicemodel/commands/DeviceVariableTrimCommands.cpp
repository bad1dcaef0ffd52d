// The common-practice trim commands of one device variable: 80 (trim points), 81 (trim
// guidelines), 82 (write a trim point) and 83 (reset the trim). The device variable is the element
// of deviceVariables that device_variable_trim_code selects.

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/commands/CommandBuilder.h"
#include "devicemodel/commands/ResponseCodeTexts.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

using namespace ResponseCodeText;

constexpr const char* kTrimCode = "device_variable_trim_code";

// deviceVariables[device_variable_trim_code].member, reported at column 56 of its line.
DataItemSpec TrimMember(const char* member, int line) {
  return RefVar(Ref("deviceVariables", kTrimCode, {member}, {DDSource::CommonPractice, line, 56}));
}

DataItemSpec InfoTrimMember(const char* member, int line) {
  auto item = TrimMember(member, line);
  item.info = true;
  return item;
}

// The code, then the members named from the first line on.
std::vector<DataItemSpec> TrimItems(std::initializer_list<const char*> members, int firstLine) {
  std::vector<DataItemSpec> items = {IndexVar(kTrimCode)};
  for (const char* member : members) items.push_back(TrimMember(member, firstLine++));
  return items;
}

// The code, the trim support (INFO), the trim point's units and its value.
std::vector<DataItemSpec> TrimPointItems(int firstLine) {
  return {IndexVar(kTrimCode), InfoTrimMember("TRIM_POINT_SUPPORT", firstLine),
          TrimMember("TRIM_POINT_UNITS", firstLine + 1), TrimMember("DIGITAL_VALUE", firstLine + 2)};
}

}  // namespace

QV_CMD_ROW(read_device_variable_trim_point,
           CommandSpec{80,
                       DDOperation::Read,
                       {{0,
                         {IndexVar(kTrimCode)},
                         TrimItems({"TRIM_POINT_UNITS", "LOWER_TRIM_POINT", "UPPER_TRIM_POINT"}, 1636)}},
                       {{0, 0, kNoSpecificError},
                        {5, 3, kTooFewDataBytes},
                        {17, 3, kInvalidDeviceVariableCode},
                        {19, 3, kDeviceVariableNotAllowed},
                        {32, 4, kBusy}}})

QV_CMD_ROW(read_device_variable_trim_guidelines,
           CommandSpec{81,
                       DDOperation::Read,
                       {{0,
                         {IndexVar(kTrimCode)},
                         TrimItems({"TRIM_POINT_SUPPORT", "TRIM_POINT_UNITS", "MINIMUM_LOWER_TRIM_POINT",
                                    "MAXIMUM_LOWER_TRIM_POINT", "MINIMUM_UPPER_TRIM_POINT", "MAXIMUM_UPPER_TRIM_POINT",
                                    "MINIMUM_TRIM_DIFFERENTIAL"},
                                   1665)}},
                       {{0, 0, kNoSpecificError},
                        {5, 3, kTooFewDataBytes},
                        {17, 3, kInvalidDeviceVariableCode},
                        {19, 3, kDeviceVariableNotAllowed},
                        {32, 4, kBusy}}})

QV_CMD_ROW(write_device_variable_trim_point, CommandSpec{82,
                                                         DDOperation::Write,
                                                         {{0, TrimPointItems(1693), TrimPointItems(1701)}},
                                                         {{0, 0, kNoSpecificError},
                                                          {2, 3, kInvalidSelection},
                                                          {3, 3, kValueTooHigh},
                                                          {4, 3, kValueTooLow},
                                                          {5, 3, kTooFewDataBytes},
                                                          {6, 6, kFieldDeviceSpecificError},
                                                          {7, 4, kInWriteProtectMode},
                                                          {9, 5, kAppliedProcessTooHigh},
                                                          {10, 5, kAppliedProcessTooLow},
                                                          {11, 6, kExcessCorrection},
                                                          {13, 6, kComputationalError},
                                                          {14, 1, kSpanTooSmall},
                                                          {16, 4, kAccessRestricted},
                                                          {17, 3, kInvalidDeviceVariableCode},
                                                          {18, 3, kInvalidUnit},
                                                          {19, 3, kDeviceVariableNotAllowed},
                                                          {32, 4, kBusy},
                                                          {33, 4, kDelayedResponseInitiated},
                                                          {34, 4, kDelayedResponseRunning},
                                                          {35, 4, kDelayedResponseDead},
                                                          {36, 4, kDelayedResponseConflict}}})

QV_CMD_ROW(reset_device_variable_trim, CommandSpec{83,
                                                   DDOperation::Command,
                                                   {{0, {IndexVar(kTrimCode)}, {IndexVar(kTrimCode)}}},
                                                   {{0, 0, kNoSpecificError},
                                                    {2, 3, kInvalidSelection},
                                                    {5, 3, kTooFewDataBytes},
                                                    {7, 4, kInWriteProtectMode},
                                                    {16, 4, kAccessRestricted},
                                                    {17, 3, kInvalidDeviceVariableCode},
                                                    {19, 3, kDeviceVariableNotAllowed},
                                                    {32, 4, kBusy},
                                                    {33, 4, kDelayedResponseInitiated},
                                                    {34, 4, kDelayedResponseRunning},
                                                    {35, 4, kDelayedResponseDead},
                                                    {36, 4, kDelayedResponseConflict}}})

}  // namespace qv
