// The commands the service methods send beyond the universal ones: fixed current mode and the
// output trims (40, 45, 46), device reset (42), HART lock (71, 76), squawk (72), calibrator mode
// (180) and alarm levels (189).

#include "devicemodel/ItemProcedures.h"
#include "devicemodel/commands/CommandBuilder.h"
#include "devicemodel/commands/ResponseCodeTexts.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

namespace Code {
constexpr ResponseCodeSpec kSuccess{0, 0, ResponseCodeText::kNoSpecificError};
constexpr ResponseCodeSpec kTooHigh{3, 3, ResponseCodeText::kValueTooHigh};
constexpr ResponseCodeSpec kTooLow{4, 3, ResponseCodeText::kValueTooLow};
constexpr ResponseCodeSpec kTooFewDataBytes{5, 3, ResponseCodeText::kTooFewDataBytes};
constexpr ResponseCodeSpec kDeviceSpecific{6, 6, ResponseCodeText::kFieldDeviceSpecificError};
constexpr ResponseCodeSpec kWriteProtected{7, 4, ResponseCodeText::kInWriteProtectMode};
constexpr ResponseCodeSpec kNotInFixedCurrent{9, 4, "Not in fixed current mode"};
constexpr ResponseCodeSpec kUnableToSquawk{9, 4, "Unable to squawk"};
constexpr ResponseCodeSpec kInvalidLockCode{10, 3, "Invalid lock code"};
constexpr ResponseCodeSpec kInMultidrop{11, 4, "In multidrop mode"};
constexpr ResponseCodeSpec kCannotLock{11, 4, "Cannot lock device"};
constexpr ResponseCodeSpec kAccessRestricted{16, 4, ResponseCodeText::kAccessRestricted};
constexpr ResponseCodeSpec kBusy{32, 4, "Busy"};
constexpr ResponseCodeSpec kDelayedInitiated{33, 4, ResponseCodeText::kDelayedResponseInitiated};
constexpr ResponseCodeSpec kDelayedRunning{34, 4, ResponseCodeText::kDelayedResponseRunning};
constexpr ResponseCodeSpec kDelayedDead{35, 4, ResponseCodeText::kDelayedResponseDead};
constexpr ResponseCodeSpec kDelayedConflict{36, 4, ResponseCodeText::kDelayedResponseConflict};
}  // namespace Code

std::vector<ResponseCodeSpec> FixedCurrentCodes() {
  return {Code::kSuccess,       Code::kTooHigh,      Code::kTooLow,          Code::kTooFewDataBytes,
          Code::kDeviceSpecific, Code::kWriteProtected, Code::kInMultidrop, Code::kAccessRestricted,
          Code::kBusy};
}

CommandSpec CurrentCommand(std::int32_t number, std::vector<ResponseCodeSpec> codes) {
  return {number, DDOperation::Command, {{0, {Var("loopCurrent")}, {Var("loopCurrent")}}}, std::move(codes)};
}

std::vector<ResponseCodeSpec> TrimCodes() {
  auto codes = FixedCurrentCodes();
  codes.insert(codes.begin() + 5, Code::kNotInFixedCurrent);
  return codes;
}

const std::vector<ResponseCodeSpec> kReadCodes{Code::kSuccess, Code::kAccessRestricted, Code::kBusy};

}  // namespace
}  // namespace qv

using qv::BuildCommand;
using qv::CommandSpec;
using qv::DDOperation;
using qv::Var;

QV_CMD_ATTRS(enter_exit_fixed_pv_current_mode) {
  static const CommandSpec spec = qv::CurrentCommand(40, qv::FixedCurrentCodes());
  return BuildCommand(Kernel, ComponentModel, Obj, spec);
}

QV_CMD_ATTRS(trim_pv_current_dac_zero) {
  static const CommandSpec spec = qv::CurrentCommand(45, qv::TrimCodes());
  return BuildCommand(Kernel, ComponentModel, Obj, spec);
}

QV_CMD_ATTRS(trim_pv_current_dac_gain) {
  static const CommandSpec spec = qv::CurrentCommand(46, qv::TrimCodes());
  return BuildCommand(Kernel, ComponentModel, Obj, spec);
}

QV_CMD_ATTRS(perform_device_reset) {
  static const CommandSpec spec{
      42, DDOperation::Command, {{0, {}, {}}},
      {qv::Code::kSuccess, qv::Code::kDeviceSpecific, qv::Code::kAccessRestricted, qv::Code::kBusy}};
  return BuildCommand(Kernel, ComponentModel, Obj, spec);
}

QV_CMD_ATTRS(lock_device) {
  static const CommandSpec spec{
      71,
      DDOperation::Command,
      {{0, {Var("lock_device_code")}, {Var("lock_device_code")}}},
      {qv::Code::kSuccess, qv::Code::kTooFewDataBytes, qv::Code::kDeviceSpecific, qv::Code::kInvalidLockCode,
       qv::Code::kCannotLock, qv::Code::kAccessRestricted, qv::Code::kBusy, qv::Code::kDelayedInitiated,
       qv::Code::kDelayedRunning, qv::Code::kDelayedDead, qv::Code::kDelayedConflict}};
  return BuildCommand(Kernel, ComponentModel, Obj, spec);
}

QV_CMD_ATTRS(squawk) {
  static const CommandSpec spec{72,
                                DDOperation::Command,
                                {{0, {}, {}}},
                                {qv::Code::kSuccess, qv::Code::kDeviceSpecific, qv::Code::kUnableToSquawk,
                                 qv::Code::kAccessRestricted, qv::Code::kBusy}};
  return BuildCommand(Kernel, ComponentModel, Obj, spec);
}

QV_CMD_ATTRS(read_lock_device_state) {
  static const CommandSpec spec{
      76, DDOperation::Read, {{0, {}, {Var("lock_device_status_code")}}},
      {qv::Code::kSuccess, qv::Code::kDeviceSpecific, qv::Code::kAccessRestricted, qv::Code::kBusy}};
  return BuildCommand(Kernel, ComponentModel, Obj, spec);
}

QV_CMD_ATTRS(read_calibrator_mode) {
  static const CommandSpec spec{180, DDOperation::Read, {{0, {}, {Var("calibrator_mode")}}}, qv::kReadCodes};
  return BuildCommand(Kernel, ComponentModel, Obj, spec);
}

QV_CMD_ATTRS(read_alarm_levels) {
  static const CommandSpec spec{
      189,
      DDOperation::Read,
      {{0,
        {},
        {Var("high_alarm_level"), Var("low_alarm_level"), Var("high_saturation_level"),
         Var("low_saturation_level")}}},
      qv::kReadCodes};
  return BuildCommand(Kernel, ComponentModel, Obj, spec);
}
