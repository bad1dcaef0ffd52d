// The device's sensor set-up commands: 136 and 137 (a sensor's 2-wire offset), 138 and 139 (device
// options and sensor count), 140 (read a sensor's type and connection, built in two halves), 141
// (write them) and 142 (read a sensor's trim data). The sensor is the element of
// sensor_variables that sensor_number_variable_code selects when the command is computed; 140
// also has one transaction per sensor that names that sensor's variables directly.

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/commands/CommandBuilder.h"
#include "devicemodel/commands/DeviceCodes.h"
#include "devicemodel/commands/SensorCommandItems.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

using namespace DeviceCode;

// The transaction (number sensor + 1) of one sensor named directly, the sensor number sent as a
// constant.
TransactionSpec FixedSensor(std::int16_t sensor) {
  const std::string prefix = "sensor_" + std::to_string(sensor + 1) + "_";
  return TransactionSpec{sensor + 1, {Const(sensor)}, {Const(sensor), Var(prefix + "type"), Var(prefix + "connection")}};
}

constexpr const char* kNewSensorLimits =
    "Unit, 4 & 20 mA set to new sensor limits"
    "|fr|Unité + 4 & 20 mA réglés aux lim pour nouveau capteur"
    "|de|Einh.,4 & 20 mA auf neue Meßb.grenz.ges."
    "|kt|tanni, 4 & 20 .b.mA.e.wo atarasiisennsa-rimiltutoni hennkousimasita";

constexpr const char* kSensorStillInUse =
    "Cannot change sensor to 'Not Used' when it set to PV, or PV is set to First Good, Average or Differential "
    "temperatures. You also need to ensure Hot Backup and Sensor Drift are disabled.";

constexpr const char* kInvalidConnectionCode =
    "Invalid sensor connection code"
    "|fr|Mauvais code connexion capteur"
    "|de|Ungült.Code:Sensor-Anschluß"
    "|kt|mukouna sennsa- setuzoku ko-dodesu";

// Commands 138 and 139: one fixed fact of the device, no request data.
CommandSpec DeviceFact(std::int32_t number, const char* variable) {
  return CommandSpec{number, DDOperation::Read, {{0, {}, {Var(variable)}}}, {kSuccess, kAccessRestricted, kBusy}};
}

// The second half of command 140 (transaction 2, sensor 2, and the response codes); only the
// first half calls it.
DDCommandPtr CmdAttrs_read_static_data_configuration_Part2(const IDDKernelPtr& Kernel,
                                                           const IDDComponentsPtr& ComponentModel, DDCommandPtr& Obj) {
  static const CommandSpec spec{140,
                                DDOperation::Read,
                                {FixedSensor(1)},
                                {kSuccess, kTooFewDataBytes, kInvalidSensorNumber, kAccessRestricted, kBusy}};
  return BuildCommandSecondHalf(Kernel, ComponentModel, Obj, spec);
}

}  // namespace

QV_CMD_ROW(read_2_wire_ohms_lead_correction,
           CommandSpec{136,
                       DDOperation::Read,
                       {{0, {IndexVar(kSensorNumber)}, {Var(kSensorNumber), SensorMember("TWO_WIRE_OFFSET", 29, 58)}}},
                       {kSuccess, kTooFewDataBytes, kInvalidSensorNumber, kAccessRestricted, kBusy}})

QV_CMD_ROW(write_2_wire_ohms_lead_correction,
           CommandSpec{137,
                       DDOperation::Write,
                       {{0,
                         {IndexVar(kSensorNumber), SensorMember("TWO_WIRE_OFFSET", 52, 59)},
                         {Var(kSensorNumber), SensorMember("TWO_WIRE_OFFSET", 58, 59)}}},
                       {kSuccess, kTooHigh, kTooLow, kTooFewDataBytes, kWriteProtected, kInvalidSensorNumber,
                        kAccessRestricted, kBusy}})

QV_CMD_ROW(read_device_options, DeviceFact(138, "device_options"))
QV_CMD_ROW(read_max_number_device_sensors, DeviceFact(139, "max_sensors"))

// Transactions 0 (the selected sensor) and 1 (sensor 1).
QV_CMD_ATTRS(read_static_data_configuration) {
  static const CommandSpec spec{
      140,
      DDOperation::Read,
      {{0,
        {IndexVar(kSensorNumber)},
        {Var(kSensorNumber), SensorMember("SENSOR_TYPE", 138, 59), SensorMember("SENSOR_CONN", 139, 59)}},
       FixedSensor(0)},
      {}};
  BuildCommandFirstHalf(Kernel, ComponentModel, Obj, spec);
  Obj = CmdAttrs_read_static_data_configuration_Part2(Kernel, ComponentModel, Obj);
  return Obj;
}

QV_CMD_ROW(write_static_data_configuration,
           CommandSpec{
               141,
               DDOperation::Write,
               {{0,
                 {IndexVar(kSensorNumber), SensorMember("SENSOR_TYPE", 194, 58), SensorMember("SENSOR_CONN", 195, 58)},
                 {Var(kSensorNumber), SensorMember("SENSOR_TYPE", 201, 58), SensorMember("SENSOR_CONN", 202, 58)}}},
               {kSuccess,
                kTooFewDataBytes,
                kWriteProtected,
                {8, 2, kNewSensorLimits},
                kInvalidSensorNumber,
                {11, 3, kSensorStillInUse},
                {12, 3, kInvalidConnectionCode},
                kAccessRestricted,
                kBusy}})

// The request names the selected sensor's trim units; the reply keeps the units the device
// returns in trim_unit_local.
QV_CMD_ROW(read_static_data_trim,
           CommandSpec{142,
                       DDOperation::Read,
                       {{0,
                         {IndexVar(kSensorNumber), SensorMember("TRIM_UNITS", 229, 58)},
                         {Var(kSensorNumber), Var("trim_unit_local"), SensorMember("SENSOR_CALIB", 236, 58),
                          SensorMember("UPPER_TRIM_LIMIT", 237, 58), SensorMember("LOWER_TRIM_LIMIT", 238, 58),
                          SensorMember("UPPER_TRIM_VALUE", 239, 58), SensorMember("LOWER_TRIM_VALUE", 240, 58)}}},
                       {kSuccess, kTooFewDataBytes, kInvalidSensorNumber, DeviceCode::kInvalidTrimPointUnit,
                        kAccessRestricted, kBusy}})

}  // namespace qv
