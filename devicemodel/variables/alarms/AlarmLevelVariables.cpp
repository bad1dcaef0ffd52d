// The analog output currents, in mA, that signal an alarm or a saturated output, each as the
// device's variable and as a local working copy with the same attributes. Each range is a fixed
// pair; the spacing between an alarm level and its saturation level is left to the device.

#include <cstdint>
#include <utility>
#include <vector>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/VariableBuilder.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

enum class LevelScope : std::uint8_t { Device, Local };

VarSpec LevelSpec(LevelScope scope, const char* label, const char* help, const char* format, Variant minValue,
                  Variant maxValue) {
  return VarSpec{
      .label = label,
      .help = help,
      .classFlags = scope == LevelScope::Device
                        ? std::vector<std::int32_t>{DDClassFlag::Input, DDClassFlag::Service}
                        : std::vector<std::int32_t>{DDClassFlag::Local},
      .handling = {DDHandling::Read, DDHandling::Write},
      .type = FloatType(format, format, std::move(minValue), std::move(maxValue)),
      .constantUnit = "|en|mA",
  };
}

VarSpec HighAlarm(LevelScope scope) {
  return LevelSpec(scope, "High Alarm",
                   "Analog Value to be used to indicate High Alarm.\r\n"
                   "Must be at least 0.1 mA higher than High Saturation Value.",
                   "5.2f", Variant(std::int16_t{21}), Variant(std::int16_t{23}));
}

VarSpec LowAlarm(LevelScope scope) {
  return LevelSpec(scope, "Low Alarm",
                   "Analog Value to be used to indicate Low Alarm.\r\n"
                   "Must be at least 0.1 mA lower than Low Saturation Value.",
                   "4.2f", Variant(3.3), Variant(3.75));
}

VarSpec HighSaturation(LevelScope scope) {
  return LevelSpec(scope, "High Saturation",
                   "Analog Value to be used to indicate High Saturation.\r\n"
                   "Must be at least 0.1 mA lower than High Alarm Value.",
                   "5.2f", Variant(20.5), Variant(22.9));
}

VarSpec LowSaturation(LevelScope scope) {
  return LevelSpec(scope, "Low Saturation",
                   "Analog Value to be used to indicate Low Saturation. \r\n"
                   "Must be at least 0.1 mA higher than Low Alarm Value.",
                   "4.2f", Variant(3.4), Variant(3.9));
}

}  // namespace
}  // namespace qv

QV_VAR_ATTRS(high_alarm_level) {
  static const qv::VarSpec spec = qv::HighAlarm(qv::LevelScope::Device);
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(high_alarm_level_local) {
  static const qv::VarSpec spec = qv::HighAlarm(qv::LevelScope::Local);
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(low_alarm_level) {
  static const qv::VarSpec spec = qv::LowAlarm(qv::LevelScope::Device);
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(low_alarm_level_local) {
  static const qv::VarSpec spec = qv::LowAlarm(qv::LevelScope::Local);
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(high_saturation_level) {
  static const qv::VarSpec spec = qv::HighSaturation(qv::LevelScope::Device);
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(high_saturation_level_local) {
  static const qv::VarSpec spec = qv::HighSaturation(qv::LevelScope::Local);
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(low_saturation_level) {
  static const qv::VarSpec spec = qv::LowSaturation(qv::LevelScope::Device);
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(low_saturation_level_local) {
  static const qv::VarSpec spec = qv::LowSaturation(qv::LevelScope::Local);
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}
