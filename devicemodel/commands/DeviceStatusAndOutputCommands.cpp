// The device commands of the open-sensor hold-off (176, 177), the status log (178, 179), the
// calibrator mode (180, 181), the output response (186-188), the alarm levels (189) and the drift
// alert (196, 198). Their items name their variables directly.

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/commands/CommandBuilder.h"
#include "devicemodel/commands/DeviceCodes.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

using namespace DeviceCode;

std::vector<DataItemSpec> Vars(std::initializer_list<const char*> names) {
  std::vector<DataItemSpec> items;
  for (const char* name : names) items.push_back(Var(name));
  return items;
}

const std::vector<ResponseCodeSpec> kReadCodes = {kSuccess, kAccessRestricted, kBusy};
const std::vector<ResponseCodeSpec> kSwitchCodes = {kSuccess,       kInvalidSelection, kTooFewDataBytes,
                                                    kWriteProtected, kAccessRestricted, kBusy};

CommandSpec Read(std::int32_t number, std::initializer_list<const char*> names) {
  return CommandSpec{number, DDOperation::Read, {{0, {}, Vars(names)}}, kReadCodes};
}

// A write of one enumeration, echoed in the reply.
CommandSpec WriteSwitch(std::int32_t number, const char* name) {
  return CommandSpec{number, DDOperation::Write, {{0, Vars({name}), Vars({name})}}, kSwitchCodes};
}

const CommandSpec& ReadOpenSensorHoldoff() {
  static const CommandSpec spec = Read(176, {"open_sensor_holdoff_mode"});
  return spec;
}

const CommandSpec& WriteOpenSensorHoldoff() {
  static const CommandSpec spec = WriteSwitch(177, "open_sensor_holdoff_mode");
  return spec;
}

const CommandSpec& ReadLoggedStatus() {
  static const CommandSpec spec =
      Read(178, {"logged_status_0", "logged_status_1", "logged_status_2", "logged_status_3", "logged_status_4"});
  return spec;
}

const CommandSpec& ClearLoggedStatus() {
  static const CommandSpec spec{
      179, DDOperation::Command, {{0, {}, {}}}, {kSuccess, kWriteProtected, kAccessRestricted, kBusy}};
  return spec;
}

const CommandSpec& ReadCalibratorMode() {
  static const CommandSpec spec = Read(180, {"calibrator_mode"});
  return spec;
}

const CommandSpec& WriteCalibratorMode() {
  static const CommandSpec spec = WriteSwitch(181, "calibrator_mode");
  return spec;
}

// The request is the one constant byte 1.
const CommandSpec& ReadOutputResponse() {
  static const CommandSpec spec{186,
                                DDOperation::Read,
                                {{0, {Const(1)}, Vars({"output_response_mode", "output_response_threshold"})}},
                                kReadCodes};
  return spec;
}

const CommandSpec& WriteOutputResponseMode() {
  static const CommandSpec spec = WriteSwitch(187, "output_response_mode");
  return spec;
}

// The threshold, then the constant byte 1.
const CommandSpec& WriteOutputResponseThreshold() {
  static const CommandSpec spec{
      188,
      DDOperation::Write,
      {{0, {Var("output_response_threshold"), Const(1)}, Vars({"output_response_threshold"})}},
      {kSuccess, kTooHigh, kTooLow, kTooFewDataBytes, kWriteProtected, kAccessRestricted, kBusy}};
  return spec;
}

const CommandSpec& ReadAlarmLevels() {
  static const CommandSpec spec =
      Read(189, {"high_alarm_level", "low_alarm_level", "high_saturation_level", "low_saturation_level"});
  return spec;
}

// Sends sensor 1's units as information; the historical byte stands between mode and limit.
const CommandSpec& ReadDriftAlertOptions() {
  static const CommandSpec spec{
      196,
      DDOperation::Read,
      {{0,
        {InfoVar("sensor1_digital_units")},
        Vars({"drift_limit_units", "drift_alert_option_code", "drift_alert_historical_byte", "drift_limit",
              "drift_damping_value"})}},
      {kSuccess, kTooFewDataBytes, kInvalidUnit, kAccessRestricted, kBusy}};
  return spec;
}

const CommandSpec& WriteDriftAlertOptions() {
  static const CommandSpec spec = [] {
    const auto items = Vars({"drift_limit_units", "drift_alert_option_code", "drift_limit", "drift_damping_value"});
    return CommandSpec{198,
                       DDOperation::Write,
                       {{0, items, items}},
                       {kSuccess, kTooHigh, kTooLow, kTooFewDataBytes, kWriteProtected, kSetToNearest,
                        kInvalidDriftConfig, kInvalidUnit, kInvalidDriftMode, kAccessRestricted, kBusy}};
  }();
  return spec;
}

}  // namespace
}  // namespace qv

QV_CMD_ATTRS(read_open_sensor_holdoff_mode) {
  return qv::BuildCommand(Kernel, ComponentModel, Obj, qv::ReadOpenSensorHoldoff());
}
QV_CMD_ATTRS(write_open_sensor_holdoff_mode) {
  return qv::BuildCommand(Kernel, ComponentModel, Obj, qv::WriteOpenSensorHoldoff());
}
QV_CMD_ATTRS(read_logged_status) { return qv::BuildCommand(Kernel, ComponentModel, Obj, qv::ReadLoggedStatus()); }
QV_CMD_ATTRS(clear_logged_status) { return qv::BuildCommand(Kernel, ComponentModel, Obj, qv::ClearLoggedStatus()); }
QV_CMD_ATTRS(read_calibrator_mode) { return qv::BuildCommand(Kernel, ComponentModel, Obj, qv::ReadCalibratorMode()); }
QV_CMD_ATTRS(write_calibrator_mode) {
  return qv::BuildCommand(Kernel, ComponentModel, Obj, qv::WriteCalibratorMode());
}
QV_CMD_ATTRS(read_output_response_mode) {
  return qv::BuildCommand(Kernel, ComponentModel, Obj, qv::ReadOutputResponse());
}
QV_CMD_ATTRS(write_output_response_mode) {
  return qv::BuildCommand(Kernel, ComponentModel, Obj, qv::WriteOutputResponseMode());
}
QV_CMD_ATTRS(write_output_response_threshold) {
  return qv::BuildCommand(Kernel, ComponentModel, Obj, qv::WriteOutputResponseThreshold());
}
QV_CMD_ATTRS(read_alarm_levels) { return qv::BuildCommand(Kernel, ComponentModel, Obj, qv::ReadAlarmLevels()); }
QV_CMD_ATTRS(read_drift_alert_options) {
  return qv::BuildCommand(Kernel, ComponentModel, Obj, qv::ReadDriftAlertOptions());
}
QV_CMD_ATTRS(write_drift_alert_options) {
  return qv::BuildCommand(Kernel, ComponentModel, Obj, qv::WriteDriftAlertOptions());
}
