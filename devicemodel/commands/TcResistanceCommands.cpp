// The device's thermocouple resistance diagnostic commands: 205 (write a sensor's mode and trigger
// level codes), 206 (read them with the trigger level and the baseline), 207 (read the status and
// the measured resistance) and 208 (take a new baseline). Each has one transaction per sensor,
// whose request sends the sensor number as a constant; the reply echoes it as a constant too, so
// a reply for the other sensor fails and the shared index sensor_number_variable_code stays.

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/commands/CommandBuilder.h"
#include "devicemodel/commands/DeviceCodes.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

using namespace DeviceCode;

// Transaction n (sensor n + 1): the request holds the constant n and the named variables of that
// sensor, the reply the echo of n and the named reply variables.
TransactionSpec SensorTransaction(std::int16_t n, std::initializer_list<const char*> request,
                                  std::initializer_list<const char*> reply) {
  const std::string suffix = std::string("_").append(std::to_string(n + 1));
  TransactionSpec transaction{n, {Const(n)}, {Const(n)}};
  for (const char* name : request) transaction.request.push_back(Var(name + suffix));
  for (const char* name : reply) transaction.reply.push_back(Var(name + suffix));
  return transaction;
}

CommandSpec PerSensor(std::int32_t number, std::int32_t operation, std::initializer_list<const char*> request,
                      std::initializer_list<const char*> reply, std::vector<ResponseCodeSpec> codes) {
  return CommandSpec{number,
                     operation,
                     {SensorTransaction(0, request, reply), SensorTransaction(1, request, reply)},
                     std::move(codes)};
}

const std::vector<ResponseCodeSpec> kReadCodes = {kSuccess, kTooFewDataBytes, kInvalidSensorNumber, kAccessRestricted,
                                                  kBusy};

}  // namespace

QV_CMD_ROW(write_tc_resistance_configuration,
           PerSensor(205, DDOperation::Write, {"tc_resistance_mode_code", "tc_resistance_threshold_code"},
                     {"tc_resistance_mode_code", "tc_resistance_threshold_code"},
                     {kSuccess, kTooFewDataBytes, kWriteProtected, kSetToNearest, kInvalidSensorNumber,
                      kInvalidSensorType, kInvalidDriftMode, kAccessRestricted, kBusy}))

QV_CMD_ROW(read_tc_resistance_information, PerSensor(206, DDOperation::Read, {},
                                                     {"tc_resistance_mode_code", "tc_resistance_threshold_code",
                                                      "tc_resistance_threshold", "tc_resistance_baseline"},
                                                     kReadCodes))

QV_CMD_ROW(read_tc_resistance_value_status,
           PerSensor(207, DDOperation::Read, {}, {"tc_resistance_status", "tc_resistance_value"}, kReadCodes))

QV_CMD_ROW(rebaseline_tc_resistance,
           PerSensor(208, DDOperation::Command, {}, {},
                     {kSuccess, kTooFewDataBytes, kWriteProtected, kInvalidSensorNumber, kAccessRestricted, kBusy}))

}  // namespace qv
