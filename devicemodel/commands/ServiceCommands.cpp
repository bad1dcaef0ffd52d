// The common-practice service commands that DD methods send by number: 40 (fixed current), 41
// (self test), 42 (device reset), 45 and 46 (current trim), 71 (lock), 72 (squawk); and the read and
// write commands 76 (lock state) and 59 (response preambles). None resolves a reference.

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/commands/CommandBuilder.h"
#include "devicemodel/commands/CommonCodes.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

// A command whose request and reply carry the one variable (or nothing, for an empty name).
CommandSpec Service(std::int32_t number, std::int32_t operation, const char* variable,
                    std::vector<ResponseCodeSpec> codes) {
  std::vector<DataItemSpec> items;
  if (*variable != '\0') items.push_back(Var(variable));
  return CommandSpec{number, operation, {{0, items, items}}, std::move(codes)};
}

// Commands 45 and 46 share everything but the number.
CommandSpec CurrentTrim(std::int32_t number) {
  return Service(
      number, DDOperation::Command, "loopCurrent",
      {CommonCode::kSuccess, CommonCode::kValueTooHigh, CommonCode::kValueTooLow, CommonCode::kTooFewDataBytes,
       CommonCode::kDeviceSpecific, CommonCode::kWriteProtected, CommonCode::kNotInFixedCurrentMode,
       CommonCode::kInMultidropMode, CommonCode::kAccessRestricted, CommonCode::kBusy});
}

// Self test and device reset: no data.
CommandSpec NoDataCommand(std::int32_t number) {
  return Service(number, DDOperation::Command, "",
                 {CommonCode::kSuccess, CommonCode::kDeviceSpecific, CommonCode::kAccessRestricted, CommonCode::kBusy});
}

}  // namespace

QV_CMD_ROW(enter_exit_fixed_pv_current_mode,
           Service(40, DDOperation::Command, "loopCurrent",
                   {CommonCode::kSuccess, CommonCode::kValueTooHigh, CommonCode::kValueTooLow,
                    CommonCode::kTooFewDataBytes, CommonCode::kDeviceSpecific, CommonCode::kWriteProtected,
                    CommonCode::kInMultidropMode, CommonCode::kAccessRestricted, CommonCode::kBusy}))

QV_CMD_ROW(perform_self_test, NoDataCommand(41))
QV_CMD_ROW(perform_device_reset, NoDataCommand(42))
QV_CMD_ROW(trim_pv_current_dac_zero, CurrentTrim(45))
QV_CMD_ROW(trim_pv_current_dac_gain, CurrentTrim(46))

QV_CMD_ROW(write_number_of_response_preambles,
           Service(59, DDOperation::Write, "response_preambles",
                   {CommonCode::kSuccess, CommonCode::kValueTooHigh, CommonCode::kValueTooLow,
                    CommonCode::kTooFewDataBytes, CommonCode::kDeviceSpecific, CommonCode::kWriteProtected,
                    CommonCode::kSetToNearestValue, CommonCode::kAccessRestricted, CommonCode::kBusy}))

QV_CMD_ROW(lock_device, Service(71, DDOperation::Command, "lock_device_code",
                                {CommonCode::kSuccess, CommonCode::kTooFewDataBytes, CommonCode::kDeviceSpecific,
                                 CommonCode::kInvalidLockCode, CommonCode::kCannotLockDevice,
                                 CommonCode::kAccessRestricted, CommonCode::kBusy, CommonCode::kDelayedInitiated,
                                 CommonCode::kDelayedRunning, CommonCode::kDelayedDead, CommonCode::kDelayedConflict}))

QV_CMD_ROW(squawk, Service(72, DDOperation::Command, "",
                           {CommonCode::kSuccess, CommonCode::kDeviceSpecific, CommonCode::kUnableToSquawk,
                            CommonCode::kAccessRestricted, CommonCode::kBusy}))

QV_CMD_ROW(read_lock_device_state, CommandSpec{76,
                                               DDOperation::Read,
                                               {{0, {}, {Var("lock_device_status_code")}}},
                                               {CommonCode::kSuccess, CommonCode::kDeviceSpecific,
                                                CommonCode::kAccessRestricted, CommonCode::kBusy}})

}  // namespace qv
