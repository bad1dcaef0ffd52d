// The measured temperature of each sensor with its local copy, the sensor limits and the minimum
// span (all taking their unit from the sensor's unit relation), and the code with which a device
// variable is written (texts copied from write_device_variable_codes).

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/devicevariables/DeviceVariableMembers.h"
#include "devicemodel/variables/VariableBuilder.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

constexpr double kMinimumSpanFloor = 0.01;

// The temperature as the device reports it.
VarSpec DigitalValue(const char* label) {
  return VarSpec{
      .label = label,
      .help = DeviceVariableText::kValueHelp,
      .classFlags = {DDClassFlag::Contained, DDClassFlag::Dynamic},
      .handling = {DDHandling::Read},
      .type = FloatType(".2f"),
  };
}

// The local copy a simulation edits before it is sent as the digital value.
VarSpec DigitalValueLocal(const char* label) {
  VarSpec spec = DigitalValue(label);
  spec.classFlags = {DDClassFlag::Local};
  spec.handling = {DDHandling::Read, DDHandling::Write};
  return spec;
}

VarSpec SensorLimit(const char* label, const char* help) {
  return VarSpec{
      .label = label,
      .help = help,
      .classFlags = {DDClassFlag::Input},
      .handling = {DDHandling::Read},
      .type = FloatType("3.2f"),
  };
}

// The limits and the span are the same row for both sensors.
VarSpec UpperSensorLimit() { return SensorLimit("Upper Sensor Limit", DeviceVariableText::kUpperSensorLimitHelp); }

VarSpec LowerSensorLimit() { return SensorLimit("Lower Sensor Limit", DeviceVariableText::kLowerSensorLimitHelp); }

VarSpec MinimumSpan() {
  return VarSpec{
      .label = "|en|Minimum Span",
      .help = DeviceVariableText::kMinimumSpanHelp,
      .classFlags = {DDClassFlag::Input, DDClassFlag::Service},
      .handling = {DDHandling::Read},
      .type = FloatType("3.2f", nullptr, Variant(kMinimumSpanFloor)),
  };
}

}  // namespace
}  // namespace qv

QV_VAR_ATTRS(sensor1_digital_value) {
  static const qv::VarSpec spec = qv::DigitalValue("Sensor 1 Temp");
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(sensor2_digital_value) {
  static const qv::VarSpec spec = qv::DigitalValue("Sensor 2 Temp");
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(sensor1_digital_value_local) {
  static const qv::VarSpec spec = qv::DigitalValueLocal("Sensor 1 Temp");
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(sensor2_digital_value_local) {
  static const qv::VarSpec spec = qv::DigitalValueLocal("Sensor 2 Temp");
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_KEPT_ROW(sensor1_upper_sensor_limit, qv::UpperSensorLimit)
QV_VAR_KEPT_ROW(sensor2_upper_sensor_limit, qv::UpperSensorLimit)
QV_VAR_KEPT_ROW(sensor1_lower_sensor_limit, qv::LowerSensorLimit)
QV_VAR_KEPT_ROW(sensor2_lower_sensor_limit, qv::LowerSensorLimit)
QV_VAR_KEPT_ROW(sensor1_minimum_span, qv::MinimumSpan)
QV_VAR_KEPT_ROW(sensor2_minimum_span, qv::MinimumSpan)

QV_VAR_ATTRS(write_device_variable_code) {
  static const qv::VarSpec spec{
      .label = "",
      .help = "",
      .classFlags = {qv::DDClassFlag::Device, qv::DDClassFlag::Service},
      .handling = {qv::DDHandling::Write},
      .type = qv::EnumType(1, 1, {{0}, {1}}, "write_device_variable_codes"),
  };
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}
