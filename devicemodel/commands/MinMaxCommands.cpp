// The device's min/max tracking commands: 201 and 202 (write and read the tracking mode and the
// tracked device variable), 203 (the recorded minimum and maximum), each with one transaction per
// tracked parameter and built in two halves, and 204 (clear the recorded values).

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/commands/CommandBuilder.h"
#include "devicemodel/commands/DeviceCodes.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

using namespace DeviceCode;

// tracking_variables[parameter].member, cited by the file name alone at column 34.
DataItemSpec TrackingMember(std::int16_t parameter, const char* member, int line) {
  return RefVar(Ref("tracking_variables", parameter, {member}, {DDSource::CommandsFile, line, 34}));
}

struct TrackingLines {
  int writeRequest;
  int writeReply;
  int readReply;
  int valuesReply;  // the line of the units; the minimum and maximum follow
};

constexpr TrackingLines kLines[] = {
    {1086, 1093, 1174, 1245}, {1102, 1109, 1188, 1261}, {1118, 1125, 1202, 1277}, {1134, 1141, 1216, 1293}};

// Transaction n of command 201: tracked parameter n + 1.
TransactionSpec WriteConfiguration(std::int16_t n) {
  const std::int16_t parameter = n + 1;
  const TrackingLines& lines = kLines[n];
  return {n,
          {Const(parameter), Var("min_max_tracking_mode"), TrackingMember(parameter, "TRACKING_VARIABLE", lines.writeRequest)},
          {Const(parameter), Var("min_max_tracking_mode"), TrackingMember(parameter, "TRACKING_VARIABLE", lines.writeReply)}};
}

TransactionSpec ReadConfiguration(std::int16_t n) {
  const std::int16_t parameter = n + 1;
  return {n,
          {Const(parameter)},
          {Const(parameter), Var("min_max_tracking_mode"), TrackingMember(parameter, "TRACKING_VARIABLE", kLines[n].readReply)}};
}

// The units, minimum and maximum, then twelve reserved bytes.
TransactionSpec ReadValues(std::int16_t n) {
  const std::int16_t parameter = n + 1;
  const int line = kLines[n].valuesReply;
  std::vector<DataItemSpec> reply = {Const(parameter), TrackingMember(parameter, "TRACKING_MIN_MAX_UNITS", line),
                                     TrackingMember(parameter, "TRACKING_MIN", line + 1),
                                     TrackingMember(parameter, "TRACKING_MAX", line + 2)};
  for (int reserved = 0; reserved < 12; ++reserved) reply.push_back(Const(0));
  return {n, {Const(parameter)}, std::move(reply)};
}

const std::vector<ResponseCodeSpec> kReadCodes = {kSuccess, kTooFewDataBytes, kInvalidSensorNumber, kAccessRestricted,
                                                  kBusy};

// The second halves; only their first halves call them.
DDCommandPtr CmdAttrs_write_min_max_configuration_Part2(const IDDKernelPtr& Kernel,
                                                        const IDDComponentsPtr& ComponentModel, DDCommandPtr& Obj) {
  static const CommandSpec spec{201,
                                DDOperation::Write,
                                {WriteConfiguration(2), WriteConfiguration(3)},
                                {kSuccess, kTooFewDataBytes, kWriteProtected, kInvalidSensorNumber, kInvalidSensorType,
                                 kInvalidDriftMode, kAccessRestricted, kInvalidVariableCode, kBusy}};
  return BuildCommandSecondHalf(Kernel, ComponentModel, Obj, spec);
}

DDCommandPtr CmdAttrs_read_min_max_configuration_Part2(const IDDKernelPtr& Kernel,
                                                       const IDDComponentsPtr& ComponentModel, DDCommandPtr& Obj) {
  static const CommandSpec spec{202, DDOperation::Read, {ReadConfiguration(2), ReadConfiguration(3)}, kReadCodes};
  return BuildCommandSecondHalf(Kernel, ComponentModel, Obj, spec);
}

DDCommandPtr CmdAttrs_read_min_max_values_Part2(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                                DDCommandPtr& Obj) {
  static const CommandSpec spec{203, DDOperation::Read, {ReadValues(2), ReadValues(3)}, kReadCodes};
  return BuildCommandSecondHalf(Kernel, ComponentModel, Obj, spec);
}

}  // namespace

QV_CMD_ATTRS(write_min_max_configuration) {
  static const CommandSpec spec{201, DDOperation::Write, {WriteConfiguration(0), WriteConfiguration(1)}, {}};
  BuildCommandFirstHalf(Kernel, ComponentModel, Obj, spec);
  Obj = CmdAttrs_write_min_max_configuration_Part2(Kernel, ComponentModel, Obj);
  return Obj;
}

QV_CMD_ATTRS(read_min_max_configuration) {
  static const CommandSpec spec{202, DDOperation::Read, {ReadConfiguration(0), ReadConfiguration(1)}, {}};
  BuildCommandFirstHalf(Kernel, ComponentModel, Obj, spec);
  Obj = CmdAttrs_read_min_max_configuration_Part2(Kernel, ComponentModel, Obj);
  return Obj;
}

QV_CMD_ATTRS(read_min_max_values) {
  static const CommandSpec spec{203, DDOperation::Read, {ReadValues(0), ReadValues(1)}, {}};
  BuildCommandFirstHalf(Kernel, ComponentModel, Obj, spec);
  Obj = CmdAttrs_read_min_max_values_Part2(Kernel, ComponentModel, Obj);
  return Obj;
}

QV_CMD_ROW(clear_min_max_values,
           CommandSpec{204,
                       DDOperation::Command,
                       {{0, {Var("min_max_tracking_code_1")}, {Var("min_max_tracking_code_1")}}},
                       {kSuccess, kTooFewDataBytes, kWriteProtected, kInvalidSensorNumber, kAccessRestricted, kBusy}})

}  // namespace qv
