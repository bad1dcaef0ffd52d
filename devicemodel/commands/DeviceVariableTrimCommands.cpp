// The common-practice trim commands of one device variable: 80 (trim points), 81 (trim
// guidelines), 82 (write a trim point) and 83 (reset the trim). The device variable is the element
// of deviceVariables that device_variable_trim_code selects.

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/commands/CommandBuilder.h"
#include "devicemodel/commands/CommonCodes.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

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
                       {CommonCode::kSuccess, CommonCode::kTooFewDataBytes, CommonCode::kInvalidDeviceVariableCode17,
                        CommonCode::kDeviceVariableNotAllowed, CommonCode::kBusy}})

QV_CMD_ROW(read_device_variable_trim_guidelines,
           CommandSpec{81,
                       DDOperation::Read,
                       {{0,
                         {IndexVar(kTrimCode)},
                         TrimItems({"TRIM_POINT_SUPPORT", "TRIM_POINT_UNITS", "MINIMUM_LOWER_TRIM_POINT",
                                    "MAXIMUM_LOWER_TRIM_POINT", "MINIMUM_UPPER_TRIM_POINT", "MAXIMUM_UPPER_TRIM_POINT",
                                    "MINIMUM_TRIM_DIFFERENTIAL"},
                                   1665)}},
                       {CommonCode::kSuccess, CommonCode::kTooFewDataBytes, CommonCode::kInvalidDeviceVariableCode17,
                        CommonCode::kDeviceVariableNotAllowed, CommonCode::kBusy}})

QV_CMD_ROW(write_device_variable_trim_point, CommandSpec{82,
                                                         DDOperation::Write,
                                                         {{0, TrimPointItems(1693), TrimPointItems(1701)}},
                                                         {CommonCode::kSuccess,
                                                          CommonCode::kInvalidSelection,
                                                          CommonCode::kValueTooHigh,
                                                          CommonCode::kValueTooLow,
                                                          CommonCode::kTooFewDataBytes,
                                                          CommonCode::kDeviceSpecific,
                                                          CommonCode::kWriteProtected,
                                                          CommonCode::kAppliedProcessTooHigh,
                                                          CommonCode::kAppliedProcessTooLow,
                                                          CommonCode::kExcessCorrection,
                                                          CommonCode::kComputationalError,
                                                          CommonCode::kSpanTooSmall,
                                                          CommonCode::kAccessRestricted,
                                                          CommonCode::kInvalidDeviceVariableCode17,
                                                          CommonCode::kInvalidUnit18,
                                                          CommonCode::kDeviceVariableNotAllowed,
                                                          CommonCode::kBusy,
                                                          CommonCode::kDelayedInitiated,
                                                          CommonCode::kDelayedRunning,
                                                          CommonCode::kDelayedDead,
                                                          CommonCode::kDelayedConflict}})

QV_CMD_ROW(reset_device_variable_trim,
           CommandSpec{
               83,
               DDOperation::Command,
               {{0, {IndexVar(kTrimCode)}, {IndexVar(kTrimCode)}}},
               {CommonCode::kSuccess, CommonCode::kInvalidSelection, CommonCode::kTooFewDataBytes,
                CommonCode::kWriteProtected, CommonCode::kAccessRestricted, CommonCode::kInvalidDeviceVariableCode17,
                CommonCode::kDeviceVariableNotAllowed, CommonCode::kBusy, CommonCode::kDelayedInitiated,
                CommonCode::kDelayedRunning, CommonCode::kDelayedDead, CommonCode::kDelayedConflict}})

}  // namespace qv
