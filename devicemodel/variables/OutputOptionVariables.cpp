// Variables of the device options and output settings, as rows for the variable builder.

#include "devicemodel/ItemProcedures.h"
#include "devicemodel/variables/VariableBuilder.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

constexpr std::int32_t kRead = DDHandling::Read;
constexpr std::int32_t kWrite = DDHandling::Write;

// Both sensors' units lie in the same group (32 to 35, 36, or 37) and neither sensor is unused.
// Every mention reads its variable anew, and every operand is evaluated.
std::size_t DriftAlertBranch(const IDDKernelPtr& Kernel) {
  const double units1a = VarNumber(Kernel, "sensor1_digital_units");
  const double units1b = VarNumber(Kernel, "sensor1_digital_units");
  const double units2a = VarNumber(Kernel, "sensor2_digital_units");
  const double units2b = VarNumber(Kernel, "sensor2_digital_units");
  const bool bothLinear = (units1a >= 32) & (units1b <= 35) & (units2a >= 32) & (units2b <= 35);
  const double units1c = VarNumber(Kernel, "sensor1_digital_units");
  const double units2c = VarNumber(Kernel, "sensor2_digital_units");
  const bool both36 = (units1c == 36) & (units2c == 36);
  const double units1d = VarNumber(Kernel, "sensor1_digital_units");
  const double units2d = VarNumber(Kernel, "sensor2_digital_units");
  const bool both37 = (units1d == 37) & (units2d == 37);
  const double type1 = VarNumber(Kernel, "sensor_1_type");
  const double type2 = VarNumber(Kernel, "sensor_2_type");
  const bool sameGroup = (bothLinear | both36 | both37) & (type1 != 250) & (type2 != 250);
  return sameGroup ? 0 : 1;
}

}  // namespace
}  // namespace qv

QV_VAR_ATTRS(open_sensor_holdoff_mode) {
  static const qv::VarSpec spec{
      .label = "Open Sensor Hold Off",
      .help = "Open Sensor Hold Off Mode - allows the user to trade off quickness of reacting to open sensors with "
              "possibilities of false detection of open sensors in environments containing excessive electrical "
              "interference.",
      .classFlags = {8, 11},
      .handling = {qv::kRead, qv::kWrite},
      .type = qv::EnumType(1, 1, {{0, "|en|Normal", ""}, {1, "|en|Fast", ""}}),
  };
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(low_alarm_level) {
  static const qv::VarSpec spec{
      .label = "Low Alarm",
      .help = "Analog Value to be used to indicate Low Alarm.\r\nMust be at least 0.1 mA lower than Low Saturation "
              "Value.",
      .classFlags = {0, 11},
      .handling = {qv::kRead, qv::kWrite},
      .type = qv::FloatType("4.2f", "4.2f", qv::Variant(3.3), qv::Variant(3.75)),
      .constantUnit = "|en|mA",
  };
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

// Only the enumeration of this variable is written here; its other attributes come with the rest
// of the drift alert variables.
QV_VAR_ATTRS(drift_alert_option_code) {
  static const qv::VarSpec spec{
      .type = qv::ConditionalEnumType(1, 2, &qv::DriftAlertBranch,
                                      {{{2, "|en|Disable", ""}, {1, "|en|Alarm", ""}, {0, "|en|Warning", ""}},
                                       {{2, "|en|Disable", ""}}}),
  };
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}
