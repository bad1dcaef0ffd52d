// The device's user trim and thermocouple degradation commands of one sensor: 143 and 144 (upper
// and lower user trim value), 145 (calibration mode), 146 (trim units), 147 (degradation
// threshold), 148 (threshold, mode and resistance), 149 (degradation mode), and 174 and 175 (the
// Callendar-Van Dusen coefficients of a special sensor).

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/commands/CommandBuilder.h"
#include "devicemodel/commands/DeviceCodes.h"
#include "devicemodel/commands/SensorCommandItems.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

using namespace DeviceCode;

constexpr const char* kTrimNotUser =
    "Trim type not set to user"
    "|fr|Type d'ajustage non pour utilisateur"
    "|de|Abgleichart ni.Anwender"
    "|kt|torimutaipuga yu-za-ni senntakusareteimasenn";
constexpr const char* kInvalidCalibrationMode = "|en|Invalid Calibration Mode";
constexpr const char* kInvalidDegradationMode = "|en|Invalid T/c Degradation Mode";

// A user trim value: the trim units travel as INFO in the request.
CommandSpec UserTrim(std::int32_t number, const char* member, int requestLine, int replyLine) {
  auto request = SensorItems(true, {"TRIM_UNITS", member}, requestLine, 58);
  request[1].info = true;
  return CommandSpec{number,
                     DDOperation::Write,
                     {{0, std::move(request), SensorItems(false, {"TRIM_UNITS", member}, replyLine, 58)}},
                     {kSuccess,
                      kTooHigh,
                      kTooLow,
                      kTooFewDataBytes,
                      kWriteProtected,
                      kInvalidSensorNumber,
                      {10, 6, kTrimNotUser},
                      DeviceCode::kInvalidTrimPointUnit,
                      kAccessRestricted,
                      kBusy}};
}

// A write of one sensor member, echoed in the reply.
CommandSpec SensorWrite(std::int32_t number, std::int32_t operation, const char* member, int requestLine,
                        int replyLine, int column, std::vector<ResponseCodeSpec> codes) {
  return CommandSpec{number,
                     operation,
                     {{0, SensorItems(true, {member}, requestLine, column), SensorItems(false, {member}, replyLine, column)}},
                     std::move(codes)};
}

const char* const kCoefficients[] = {"SPECIAL_SENSOR_COEFF_R0", "SPECIAL_SENSOR_COEFF_A", "SPECIAL_SENSOR_COEFF_B",
                                      "SPECIAL_SENSOR_COEFF_C"};

std::vector<DataItemSpec> CoefficientItems(bool request, int firstLine) {
  return SensorItems(request, {kCoefficients[0], kCoefficients[1], kCoefficients[2], kCoefficients[3]}, firstLine, 58);
}

}  // namespace

QV_CMD_ROW(read_special_sensor_coeff,
           CommandSpec{174,
                       DDOperation::Read,
                       {{0, {IndexVar(kSensorNumber)}, CoefficientItems(false, 690)}},
                       {kSuccess, kTooFewDataBytes, kInvalidSensorNumber, kAccessRestricted, kBusy}})

QV_CMD_ROW(write_special_sensor_coeff, CommandSpec{175,
                                                   DDOperation::Write,
                                                   {{0, CoefficientItems(true, 717), CoefficientItems(false, 726)}},
                                                   {kSuccess,
                                                    kTooFewDataBytes,
                                                    kWriteProtected,
                                                    kInvalidSensorNumber,
                                                    {10, 3, "|en|R0 Out of Limits"},
                                                    kAccessRestricted,
                                                    kBusy}})

QV_CMD_ROW(write_user_trim_upper, UserTrim(143, "UPPER_TRIM_VALUE", 264, 271))
QV_CMD_ROW(write_user_trim_lower, UserTrim(144, "LOWER_TRIM_VALUE", 300, 307))

// Of operation command: the kernel never chooses it to write the calibration mode.
QV_CMD_ROW(write_calibration_mode, SensorWrite(145, DDOperation::Command, "SENSOR_CALIB", 336, 342, 58,
                                               {kSuccess,
                                                kTooFewDataBytes,
                                                kWriteProtected,
                                                kInvalidSensorNumber,
                                                {12, 3, kInvalidCalibrationMode},
                                                kAccessRestricted,
                                                kBusy}))

QV_CMD_ROW(read_trim_units, CommandSpec{146,
                                        DDOperation::Read,
                                        {{0, {IndexVar(kSensorNumber)}, SensorItems(false, {"TRIM_UNITS"}, 372, 58)}},
                                        {kSuccess, kTooFewDataBytes, kInvalidSensorNumber, kAccessRestricted, kBusy}})

QV_CMD_ROW(write_tc_degradation_threshold,
           SensorWrite(147, DDOperation::Write, "TC_DEGRA_THRESHOLD", 395, 401, 59,
                       {kSuccess, kTooFewDataBytes, kWriteProtected, kInvalidSensorNumber, kAccessRestricted, kBusy}))

QV_CMD_ROW(read_tc_degra_threshold_mode,
           CommandSpec{148,
                       DDOperation::Read,
                       {{0,
                         {IndexVar(kSensorNumber)},
                         SensorItems(false, {"TC_DEGRA_THRESHOLD", "TC_DEGRA_MODE", "TC_RESISTANCE"}, 430, 59)}},
                       {kSuccess, kTooFewDataBytes, kInvalidSensorNumber, kAccessRestricted, kBusy}})

QV_CMD_ROW(write_tc_degradation_mode, SensorWrite(149, DDOperation::Write, "TC_DEGRA_MODE", 455, 461, 59,
                                                  {kSuccess,
                                                   kTooFewDataBytes,
                                                   kWriteProtected,
                                                   kInvalidSensorNumber,
                                                   {10, 3, kInvalidDegradationMode},
                                                   kAccessRestricted,
                                                   kBusy}))

}  // namespace qv
