// The Callendar-Van Dusen coefficients that the sensor set-up keeps locally while it configures
// both sensors alike (formats as the sensors' own coefficients, no texts of their own), and the
// local upper current limit.

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/sensors/SensorSetupRows.h"
#include "devicemodel/variables/VariableBuilder.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

// Label and help stay as the variable holds them.
VarSpec CurveCoefficient() { return LocalSetupRow(nullptr, nullptr, CurveCoefficientType()); }

}  // namespace
}  // namespace qv

// A read-only local signed byte with empty texts.
QV_VAR_ROW(current_upper_limit, qv::VarSpec{
                                    .label = "",
                                    .help = "",
                                    .classFlags = {qv::DDClassFlag::Local},
                                    .handling = {qv::DDHandling::Read},
                                    .type = {.typeCode = qv::DDTypeCode::Integer, .size = 1},
                                })

// Label and help stay as the variable holds them.
QV_VAR_ROW(sensor_bothsame_special_snsr_coeff_r0, qv::LocalSetupRow(nullptr, nullptr, qv::R0CoefficientType()))

// A, B, C, alpha, beta and delta share one row.
QV_VAR_KEPT_ROW(sensor_bothsame_special_snsr_coeff_a, qv::CurveCoefficient)
QV_VAR_KEPT_ROW(sensor_bothsame_special_snsr_coeff_b, qv::CurveCoefficient)
QV_VAR_KEPT_ROW(sensor_bothsame_special_snsr_coeff_c, qv::CurveCoefficient)
QV_VAR_KEPT_ROW(sensor_bothsame_special_snsr_coeff_alpha, qv::CurveCoefficient)
QV_VAR_KEPT_ROW(sensor_bothsame_special_snsr_coeff_beta, qv::CurveCoefficient)
QV_VAR_KEPT_ROW(sensor_bothsame_special_snsr_coeff_delta, qv::CurveCoefficient)
