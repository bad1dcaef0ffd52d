// The sensor drift alert, which watches the difference of the two sensors: its mode, limit, limit
// units, damping and a historical byte. The mode offers warning and alarm only while both sensors
// are in use and measure in compatible units; the limit takes its unit from drift_limit_units
// through a unit relation.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/framework/ItemReference.h"
#include "devicemodel/variables/VariableBuilder.h"
#include "platform/automation/Variant.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

constexpr const char* kSensor1Units = "sensor1_digital_units";
constexpr const char* kSensor2Units = "sensor2_digital_units";
constexpr std::int16_t kFirstTemperatureUnit = 32;  // degC
constexpr std::int16_t kLastTemperatureUnit = 35;   // Kelvin
constexpr std::int16_t kMillivolts = 36;
constexpr std::int16_t kOhms = 37;
constexpr std::int16_t kSensorNotUsed = 250;

// Each test reads its variable anew and compares its value with the runtime's rules: a value
// never read counts as 0, a null value passes no test (not even "not equal").
std::optional<int> OrderOf(const IDDKernelPtr& Kernel, const char* name, std::int16_t code) {
  return ValueCompare(ReadValue(Kernel, name), Variant(code));
}
bool AtLeast(const IDDKernelPtr& Kernel, const char* name, std::int16_t code) {
  const auto order = OrderOf(Kernel, name, code);
  return order && *order >= 0;
}
bool AtMost(const IDDKernelPtr& Kernel, const char* name, std::int16_t code) {
  const auto order = OrderOf(Kernel, name, code);
  return order && *order <= 0;
}
bool EqualTo(const IDDKernelPtr& Kernel, const char* name, std::int16_t code) {
  const auto order = OrderOf(Kernel, name, code);
  return order && *order == 0;
}
bool NotEqualTo(const IDDKernelPtr& Kernel, const char* name, std::int16_t code) {
  const auto order = OrderOf(Kernel, name, code);
  return order && *order != 0;
}

enum DriftAlertChoices : std::size_t { DisableWarnOrAlarm, DisableOnly };

// Compatible units (both temperatures, both millivolts or both ohms) and both sensors in use.
// All ten tests run, one statement each so that the reads keep their order.
std::size_t DriftAlertBranch(const IDDKernelPtr& Kernel) {
  const bool units1Low = AtLeast(Kernel, kSensor1Units, kFirstTemperatureUnit);
  const bool units1High = AtMost(Kernel, kSensor1Units, kLastTemperatureUnit);
  const bool units2Low = AtLeast(Kernel, kSensor2Units, kFirstTemperatureUnit);
  const bool units2High = AtMost(Kernel, kSensor2Units, kLastTemperatureUnit);
  const bool millivolts1 = EqualTo(Kernel, kSensor1Units, kMillivolts);
  const bool millivolts2 = EqualTo(Kernel, kSensor2Units, kMillivolts);
  const bool ohms1 = EqualTo(Kernel, kSensor1Units, kOhms);
  const bool ohms2 = EqualTo(Kernel, kSensor2Units, kOhms);
  const bool sensor1Used = NotEqualTo(Kernel, "sensor_1_type", kSensorNotUsed);
  const bool sensor2Used = NotEqualTo(Kernel, "sensor_2_type", kSensorNotUsed);
  const bool bothTemperatures = units1Low && units1High && units2Low && units2High;
  const bool compatible = bothTemperatures || (millivolts1 && millivolts2) || (ohms1 && ohms2);
  return compatible && sensor1Used && sensor2Used ? DisableWarnOrAlarm : DisableOnly;
}

// A float of the drift alert: a new type with open range ends, readable and writable.
VarSpec DriftFloat(const char* label, const char* help, const char* displayFormat, const char* editFormat,
                   const char* constantUnit) {
  return VarSpec{
      .label = label,
      .help = help,
      .classFlags = {DDClassFlag::Contained, DDClassFlag::Service},
      .handling = {DDHandling::Read, DDHandling::Write},
      .type = FloatType(displayFormat, editFormat),
      .constantUnit = constantUnit,
  };
}

}  // namespace
}  // namespace qv

QV_VAR_ATTRS(drift_limit_units) {
  static const qv::VarSpec spec{
      .label = "Drift Alert Engg Units",
      .help = "Drift Limit Units- Choose units that are compatible between snsr1 and snsr2.  (mV-mV, Ohms-Ohms, "
              "Deg-Deg)",
      .classFlags = {qv::DDClassFlag::Contained, qv::DDClassFlag::Service},
      .handling = {qv::DDHandling::Read, qv::DDHandling::Write},
      .type = qv::EnumType(1, 37, {{32}, {33}, {34}, {35}, {36}, {37}}, "units_code"),
  };
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(drift_alert_option_code) {
  static const qv::VarSpec spec{
      .label = "|en|Mode",
      .help = "Drift Alert Mode can be enabled only when both sensors are configured and their units are "
              "compatible.",
      .classFlags = {qv::DDClassFlag::Contained},
      .handling = {qv::DDHandling::Read, qv::DDHandling::Write},
      .type = qv::ConditionalEnumType(1, 2, &qv::DriftAlertBranch,
                                      {
                                          {{2, "|en|Disable", ""}, {1, "|en|Alarm", ""}, {0, "|en|Warning", ""}},
                                          {{2, "|en|Disable", ""}},
                                      }),
  };
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(drift_alert_historical_byte) {
  static const qv::VarSpec spec{
      .label = "|en|Drift Alert Historical Byte",
      .help = "For backwards compatibility only.",
      .classFlags = {qv::DDClassFlag::Contained},
      .handling = {qv::DDHandling::Read},
      .type = qv::VarTypeSpec{.typeCode = qv::DDTypeCode::Unsigned, .size = 1},
  };
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(drift_damping_value) {
  static const qv::VarSpec spec = qv::DriftFloat(
      "|en|Damping",
      "Drift Damping - Additional Damping applied to the Result of (S1-S2). This is after each sensor's value has "
      "had it's individual damping already applied.",
      "3.1f", "4.1f", "|en|sec");
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(drift_limit) {
  static const qv::VarSpec spec = qv::DriftFloat(
      "|en|Threshold",
      "Drift Limit - Digital Value that triggers Drift Alert feature.  When this limit is exceeded, and Drift Alert "
      "is enabled, the device will generate a warning or an Alarm (depending on Drift Alert mode).",
      ".2f", "6.2f", nullptr);
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}
