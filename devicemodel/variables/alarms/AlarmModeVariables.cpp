// Operating-mode switches of the transmitter: suspension of the non-PV alarms, the open-sensor
// hold-off and the active-calibrator mode. Fixed enumerations, read and written by the device's
// own commands; none of them depends on another variable.

#include <cstdint>
#include <utility>
#include <vector>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/VariableBuilder.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

// A one-byte mode switch, readable and writable, in classes Device and Service.
VarSpec ModeSwitch(const char* label, const char* help, std::int32_t highest, std::vector<EnumEntrySpec> entries) {
  return VarSpec{
      .label = label,
      .help = help,
      .classFlags = {DDClassFlag::Device, DDClassFlag::Service},
      .handling = {DDHandling::Read, DDHandling::Write},
      .type = EnumType(1, highest, std::move(entries)),
  };
}

}  // namespace
}  // namespace qv

// The device reports 0 or 2; 1 has no meaning and no entry.
QV_VAR_ATTRS(suspend_non_pv_alarm_mode) {
  static const qv::VarSpec spec = qv::ModeSwitch(
      "|en|Mode", "Whether or not Suspend Non-PV Alarm Mode is enabled for this device", 2,
      {
          {0, "|en|Disabled", "Suspend Non-PV Alarm Mode disabled."},
          {2, "|en|Enabled", "Suspend Non-PV Alarm Mode enabled."},
      });
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(open_sensor_holdoff_mode) {
  static const qv::VarSpec spec = qv::ModeSwitch(
      "Open Sensor Hold Off",
      "Open Sensor Hold Off Mode - allows the user to trade off quickness of reacting to open sensors with "
      "possibilities of false detection of open sensors in environments containing excessive electrical "
      "interference.",
      1, {{0, "|en|Normal", ""}, {1, "|en|Fast", ""}});
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(calibrator_mode) {
  static const qv::VarSpec spec = qv::ModeSwitch(
      "Active Calibrator",
      "Calibrator Mode allows user to suspend sensor current switching when using active calibration sources "
      "(instead of an actual snsr).This is a volatile setting and will be turned off on power-up or after a Master "
      "Reset.",
      1,
      {
          {0, "|en|Off (Normal)", "Normal operation mode."},
          {1, "On|fr|Marche|de|Ein|kt|.b.On.e.", "For use with an Active RTD or T/C simulator.  Not for normal use."},
      });
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}
