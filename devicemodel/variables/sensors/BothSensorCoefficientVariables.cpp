// The Callendar-Van Dusen coefficients that the sensor set-up keeps locally while it configures
// both sensors alike (formats as the sensors' own coefficients, no texts of their own), and the
// local upper current limit.

#include <utility>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/sensors/SensorSetupRows.h"
#include "devicemodel/variables/VariableBuilder.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

// Label and help stay as the variable holds them.
const VarSpec& R0Coefficient() {
  static const VarSpec spec = LocalSetupRow(nullptr, nullptr, R0CoefficientType());
  return spec;
}

const VarSpec& CurveCoefficient() {
  static const VarSpec spec = LocalSetupRow(nullptr, nullptr, CurveCoefficientType());
  return spec;
}

}  // namespace
}  // namespace qv

// A read-only local signed byte with empty texts.
QV_VAR_ATTRS(current_upper_limit) {
  static const qv::VarSpec spec = [] {
    qv::VarTypeSpec type;
    type.typeCode = qv::DDTypeCode::Integer;
    type.size = 1;
    return qv::VarSpec{
        .label = "",
        .help = "",
        .classFlags = {qv::DDClassFlag::Local},
        .handling = {qv::DDHandling::Read},
        .type = std::move(type),
    };
  }();
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(sensor_bothsame_special_snsr_coeff_r0) {
  return qv::BuildVariable(Kernel, ComponentModel, Obj, qv::R0Coefficient());
}

// A, B, C, alpha, beta and delta share one row.
#define QV_BOTH_SENSORS_CURVE_COEFFICIENT(coefficient)                                 \
  QV_VAR_ATTRS(sensor_bothsame_special_snsr_coeff_##coefficient) {                     \
    return ::qv::BuildVariable(Kernel, ComponentModel, Obj, ::qv::CurveCoefficient()); \
  }

QV_BOTH_SENSORS_CURVE_COEFFICIENT(a)
QV_BOTH_SENSORS_CURVE_COEFFICIENT(b)
QV_BOTH_SENSORS_CURVE_COEFFICIENT(c)
QV_BOTH_SENSORS_CURVE_COEFFICIENT(alpha)
QV_BOTH_SENSORS_CURVE_COEFFICIENT(beta)
QV_BOTH_SENSORS_CURVE_COEFFICIENT(delta)

#undef QV_BOTH_SENSORS_CURVE_COEFFICIENT
