// The Callendar-Van Dusen coefficients of both sensors. R0, A, B and C are held by the device;
// alpha, beta and delta, the same curve in its other form, live in the data model only. Both
// sensors share one row per coefficient.

#include <cstdint>
#include <utility>
#include <vector>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/sensors/SensorSetupRows.h"
#include "devicemodel/variables/VariableBuilder.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

const std::vector<std::int32_t> kDeviceCoefficient = {DDClassFlag::Input, DDClassFlag::Service};
const std::vector<std::int32_t> kLocalCoefficient = {DDClassFlag::Local};

VarSpec Coefficient(const char* label, const char* help, std::vector<std::int32_t> classFlags,
                    VarTypeSpec type = CurveCoefficientType()) {
  return VarSpec{
      .label = label,
      .help = help,
      .classFlags = std::move(classFlags),
      .handling = {DDHandling::Read, DDHandling::Write},
      .type = std::move(type),
  };
}

VarSpec R0() {
  return Coefficient("|en|R0 Value", "R0 Resistance in Ohms at zero degrees C.", kDeviceCoefficient,
                     R0CoefficientType());
}
VarSpec A() {
  return Coefficient("|en|A Value", "A value - xmtr storage format. Set in snsr conn Method.", kDeviceCoefficient);
}
VarSpec B() {
  return Coefficient("|en|B Value", "B value - xmtr storage format. Set in snsr conn Method.", kDeviceCoefficient);
}
VarSpec C() {
  return Coefficient("|en|C Value", "C value - xmtr storage format. Set in snsr conn Method.", kDeviceCoefficient);
}
VarSpec Alpha() { return Coefficient("|en|Alpha Value", "", kLocalCoefficient); }
VarSpec Beta() { return Coefficient("|en|Beta Value", "", kLocalCoefficient); }
VarSpec Delta() { return Coefficient("|en|Delta Value", "", kLocalCoefficient); }

}  // namespace
}  // namespace qv

// VarAttrs_sensor_1_special_snsr_coeff_<c> and VarAttrs_sensor_2_special_snsr_coeff_<c> from one row.
#define QV_SENSOR_COEFFICIENT(coefficient, Make)                   \
  QV_VAR_KEPT_ROW(sensor_1_special_snsr_coeff_##coefficient, Make) \
  QV_VAR_KEPT_ROW(sensor_2_special_snsr_coeff_##coefficient, Make)

QV_SENSOR_COEFFICIENT(r0, qv::R0)
QV_SENSOR_COEFFICIENT(a, qv::A)
QV_SENSOR_COEFFICIENT(b, qv::B)
QV_SENSOR_COEFFICIENT(c, qv::C)
QV_SENSOR_COEFFICIENT(alpha, qv::Alpha)
QV_SENSOR_COEFFICIENT(beta, qv::Beta)
QV_SENSOR_COEFFICIENT(delta, qv::Delta)

#undef QV_SENSOR_COEFFICIENT
