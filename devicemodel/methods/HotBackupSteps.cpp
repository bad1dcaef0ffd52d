/*
 * Reads the hot backup state, writes its settings and judges whether two sensors match, for the
 * methods that configure hot backup and the drift alert. The reading and writing steps return true
 * when the calling method must end, so callers return at once. WriteOrEnd sends values the caller
 * has already assigned and, after a refusal, reads the settings back before it aborts.
 * ReadSensorPair takes a snapshot that the SensorPair checks then work on without the device.
 */
#include "devicemodel/methods/HotBackupSteps.h"

#include "devicemodel/methods/run/DevicePreconditions.h"
#include "devicemodel/methods/run/MethodRun.h"
#include "interfaces/dd/IDDBuiltinLib.h"
#include "platform/fieldtypes/DDLocalValue.h"

namespace qv {

namespace {
constexpr std::int16_t kReadVariableMapping = 50;
constexpr std::int16_t kReadNonPvAlarmMode = 160;
constexpr std::int16_t kReadDriftAlert = 196;
// Each raw type is also the lowest of its range: 0 to 16 for resistance, 128 to 143 for voltage.
// RawWith relies on this.
constexpr std::int16_t kOhms = 0;
constexpr std::int16_t kLastResistanceType = 16;
constexpr std::int16_t kMillivolts = 128;
constexpr std::int16_t kLastVoltageType = 143;
constexpr std::int16_t kUnitMillivolt = 36;
constexpr std::int16_t kUnitOhm = 37;

// The first sensor of the raw type, the other of a type from raw to last, both shown in the raw unit.
bool RawWith(std::int16_t raw, std::int16_t other, std::int16_t units1, std::int16_t units2, std::int16_t rawType,
             std::int16_t lastType, std::int16_t rawUnit) {
  // Raw 128, other 130 and both units 36 match the millivolt case; one unit of 37 fails it. Both
  // units face the same test, so callers swap only the types.
  return raw == rawType && other >= rawType && other <= lastType && units1 == rawUnit && units2 == rawUnit;
}
}  // namespace

// Both outputs are cleared first, so an early return leaves no old state in them.
bool ReadHotBackup(MethodRun& run, std::int32_t& pvs, std::int32_t& on) {
  auto& lib = run.Lib();
  pvs = 0;
  on = 0;
  if (run.SendCommand(kReadVariableMapping)) return true;
  const auto pv = lib.IvarValue("primary_variable_code");
  // Without a hot backup primary variable the mode is not requested, and on stays 0 whatever the
  // device holds.
  if (pv != kHotBackupAverage && pv != kHotBackupFirstGood) return false;
  pvs = 1;
  if (run.SendCommand(kReadNonPvAlarmMode)) return true;
  const auto mode = lib.IvarValue("suspend_non_pv_alarm_mode");
  if (mode == 1 || mode == kNonPvAlarmsSuspended) on = 1;
  return false;
}

// If reading the first sensor ends the method, the second is not read and used2 is left untouched.
bool ReadSensorsInUse(MethodRun& run, int line1, int line2, std::int32_t& used1, std::int32_t& used2) {
  return ReadSensorInUse(run, 0, line1, used1) || ReadSensorInUse(run, 1, line2, used2);
}

bool TellBothSensorsNeeded(MethodRun& run) {
  run.EndAsNotApplicable();
  return run.Acknowledge("|en|Both sensors must be configured before Hot Backup can be configured.");
}

// False lets the caller go on to its success text. The status must hold the response of this very
// write, as its first element decides everything after Send.
bool WriteOrEnd(MethodRun& run, const HotBackupWrite& write, const DDLocalValuePtr& status, bool reenable) {
  if (run.Send(write.number, status)) return true;
  const std::uint8_t code = status->Element(0);
  if (run.Accepted(write.name, code)) return false;
  if (run.DisplayResponseStatus(write.number, code)) return true;
  // This comes before the read-back, so the mode read below is the one after re-enabling.
  if (reenable) {
    run.Lib().Iassign("suspend_non_pv_alarm_mode", kNonPvAlarmsSuspended);
    if (run.SendCommand(kWriteNonPvAlarmMode.number)) return true;
  }
  // The read-back replaces the refused values assigned by the caller with those in force.
  if (write.number == kWriteDriftAlert.number) {
    if (run.SendCommand(kReadDriftAlert)) return true;
  } else if (run.SendCommand(kReadVariableMapping) || run.SendCommand(kReadNonPvAlarmMode)) {
    return true;
  }
  run.SetOutcome(MethodOutcome::Refused);
  return run.ProcessAbort();
}

bool SensorPair::Raw() const {
  return RawWith(type1, type2, units1, units2, kMillivolts, kLastVoltageType, kUnitMillivolt) ||
         RawWith(type2, type1, units1, units2, kMillivolts, kLastVoltageType, kUnitMillivolt) ||
         RawWith(type1, type2, units1, units2, kOhms, kLastResistanceType, kUnitOhm) ||
         RawWith(type2, type1, units1, units2, kOhms, kLastResistanceType, kUnitOhm);
}

// Compares only whether each sensor is of a raw type: 0 with 5 differs, 5 with 130 does not.
bool SensorPair::TypesDiffer() const {
  return ((type1 == kOhms) != (type2 == kOhms)) || ((type1 == kMillivolts) != (type2 == kMillivolts));
}

// 36 with 32 differs and so does 36 with 37, but the temperature units 32 and 33 do not.
bool SensorPair::UnitsDiffer() const {
  return ((units1 == kUnitMillivolt) != (units2 == kUnitMillivolt)) || ((units1 == kUnitOhm) != (units2 == kUnitOhm));
}

SensorPair ReadSensorPair(MethodRun& run) {
  auto& lib = run.Lib();
  return {lib.IvarValue("sensor_1_type"), lib.IvarValue("sensor_2_type"), lib.IvarValue("sensor1_digital_units"),
          lib.IvarValue("sensor2_digital_units")};
}

}  // namespace qv
