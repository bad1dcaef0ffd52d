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

CommandSpec WriteDriftAlertOptions() {
  const auto items = Vars({"drift_limit_units", "drift_alert_option_code", "drift_limit", "drift_damping_value"});
  return CommandSpec{198,
                     DDOperation::Write,
                     {{0, items, items}},
                     {kSuccess, kTooHigh, kTooLow, kTooFewDataBytes, kWriteProtected, kSetToNearest,
                      kInvalidDriftConfig, kInvalidUnit, kInvalidDriftMode, kAccessRestricted, kBusy}};
}

}  // namespace

QV_CMD_ROW(read_open_sensor_holdoff_mode, Read(176, {"open_sensor_holdoff_mode"}))
QV_CMD_ROW(write_open_sensor_holdoff_mode, WriteSwitch(177, "open_sensor_holdoff_mode"))

QV_CMD_ROW(read_logged_status,
           Read(178, {"logged_status_0", "logged_status_1", "logged_status_2", "logged_status_3", "logged_status_4"}))

QV_CMD_ROW(clear_logged_status,
           CommandSpec{179, DDOperation::Command, {{0, {}, {}}}, {kSuccess, kWriteProtected, kAccessRestricted, kBusy}})

QV_CMD_ROW(read_calibrator_mode, Read(180, {"calibrator_mode"}))
QV_CMD_ROW(write_calibrator_mode, WriteSwitch(181, "calibrator_mode"))

// The request is the one constant byte 1.
QV_CMD_ROW(read_output_response_mode,
           CommandSpec{186,
                       DDOperation::Read,
                       {{0, {Const(1)}, Vars({"output_response_mode", "output_response_threshold"})}},
                       kReadCodes})

QV_CMD_ROW(write_output_response_mode, WriteSwitch(187, "output_response_mode"))

// The threshold, then the constant byte 1.
QV_CMD_ROW(write_output_response_threshold,
           CommandSpec{188,
                       DDOperation::Write,
                       {{0, {Var("output_response_threshold"), Const(1)}, Vars({"output_response_threshold"})}},
                       {kSuccess, kTooHigh, kTooLow, kTooFewDataBytes, kWriteProtected, kAccessRestricted, kBusy}})

QV_CMD_ROW(read_alarm_levels,
           Read(189, {"high_alarm_level", "low_alarm_level", "high_saturation_level", "low_saturation_level"}))

// Sends sensor 1's units as information; the historical byte stands between mode and limit.
QV_CMD_ROW(read_drift_alert_options,
           CommandSpec{196,
                       DDOperation::Read,
                       {{0,
                         {InfoVar("sensor1_digital_units")},
                         Vars({"drift_limit_units", "drift_alert_option_code", "drift_alert_historical_byte",
                               "drift_limit", "drift_damping_value"})}},
                       {kSuccess, kTooFewDataBytes, kInvalidUnit, kAccessRestricted, kBusy}})

QV_CMD_ROW(write_drift_alert_options, WriteDriftAlertOptions())

}  // namespace qv
