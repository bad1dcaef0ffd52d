// The trim point limits and values of sensor 2 and the lower trim point value of sensor 1, built
// from the trim point rows that both sensors share.

#include "devicemodel/variables/sensors/SensorTrimPointVariables.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/VariableBuilder.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

// Base of the limit and value rows alike, so a change to the classes or to the "3.2f" display
// format made here reaches both sensors. A null editFormat leaves the edit format to FloatType.
// The handling list is taken by value because it is moved into the row.
VarSpec TrimPointRow(const char* label, const char* help, const char* editFormat,
                     std::vector<std::int32_t> handling) {
  return VarSpec{
      .label = label,
      .help = help,
      .classFlags = {DDClassFlag::Input, DDClassFlag::Service},
      .handling = std::move(handling),
      .type = FloatType("3.2f", editFormat),
  };
}

}  // namespace

VarSpec UpperTrimPointLimitRow() {
  return TrimPointRow("|en|Upper Calibration Limit", "Upper Limit assocaited with the Upper Trim Point Value.", nullptr,
                      {DDHandling::Read});
}

VarSpec LowerTrimPointLimitRow() {
  return TrimPointRow("|en|Lower Calibration Limit", "Lower Limit assocaited with the Lower Trim Point Value.", nullptr,
                      {DDHandling::Read});
}

VarSpec TrimPointValueRow(TrimPoint point, const char* label) {
  // The help depends on the point alone, so both sensors share it; a point other than Upper gets
  // the lower text.
  const char* help =
      point == TrimPoint::Upper
          ? "Upper Trim Point Value- Value used to carry out the Upper Trim. This variable only applies to User "
            "Trim calibration mode."
          : "Lower Trim Point Value- Value used to carry out the Lower Trim. This variable only applies to User "
            "Trim calibration mode.";
  // Unlike the limits, a value can be written. Its two formats differ in precision: 12.34567 is
  // shown as 12.35 but edited as 12.3457.
  return TrimPointRow(label, help, "10.4f", {DDHandling::Read, DDHandling::Write});
}

}  // namespace qv

QV_VAR_KEPT_ROW(sensor_2_upper_trim_point_limit, qv::UpperTrimPointLimitRow)
QV_VAR_KEPT_ROW(sensor_2_lower_trim_point_limit, qv::LowerTrimPointLimitRow)

QV_VAR_ATTRS(sensor_2_upper_trim_point_value) {
  // The row is built on the first call and reused by later ones, so nothing that differs between
  // calls, such as Obj, may go into it.
  static const qv::VarSpec spec = qv::TrimPointValueRow(qv::TrimPoint::Upper, "Sensor 2 Upper Cal");
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(sensor_2_lower_trim_point_value) {
  static const qv::VarSpec spec = qv::TrimPointValueRow(qv::TrimPoint::Lower, "Sensor 2 Lower Cal");
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(sensor_1_lower_trim_point_value) {
  static const qv::VarSpec spec = qv::TrimPointValueRow(qv::TrimPoint::Lower, "Sensor 1 Lower Cal");
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}
