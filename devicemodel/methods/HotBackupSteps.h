#pragma once
// Steps the hot backup methods share: reading whether hot backup is on, a write the device may
// refuse (the refused values read again), and the test whether two sensors may back each other up.

#include <cstdint>

#include "interfaces/FieldTypesFwd.h"

namespace qv {

class MethodRun;

inline constexpr const char* kHotBackupHelp =
    "|en|Configuration of Hot Backup Mode- (See Manual for Complete Details) Hot Backup suppresses an alarm as long "
    "as one of the sensors is functioning properly. Hot Backup information is available in status.Both sensors must "
    "be configured prior to enabling Hot Backup.PV is mapped to Averaging or First Good as part of enabling Hot "
    "Backup.";

inline constexpr std::int16_t kHotBackupAverage = 4;
inline constexpr std::int16_t kHotBackupFirstGood = 5;
inline constexpr std::int16_t kNonPvAlarmsEnabled = 0;    // suspend_non_pv_alarm_mode Disabled
inline constexpr std::int16_t kNonPvAlarmsSuspended = 2;  // suspend_non_pv_alarm_mode Enabled

// A write command of a hot backup method: its number and DD name.
struct HotBackupWrite {
  std::int16_t number;
  const char* name;
};
inline constexpr HotBackupWrite kWriteNonPvAlarmMode{161, "write_suspend_non_pv_alarm_mode"};
inline constexpr HotBackupWrite kWriteVariableMapping{51, "write_device_variable_assignments"};
inline constexpr HotBackupWrite kWriteDriftAlert{198, "write_drift_alert_options"};

// Whether hot backup is on: the PV the average or the first good sensor (command 50; sets pvs) and
// the non-PV alarms suspended (command 160; sets on). True when the body must end.
bool ReadHotBackup(MethodRun& run, std::int32_t& pvs, std::int32_t& on);

// Reads both sensors' types (command 140 for each; line1 and line2 the source lines of the two
// references); used1 and used2 tell whether each sensor is in use. True when the body must end.
bool ReadSensorsInUse(MethodRun& run, int line1, int line2, std::int32_t& used1, std::int32_t& used2);

// A sensor not in use: the message that hot backup needs both, and the method does not apply.
// True when the message was cancelled (the body ends without more).
bool TellBothSensorsNeeded(MethodRun& run);

// Sends a write; a refusal shows its text, suspends the non-PV alarms again when reenable is set
// (the mode was already written Disabled), reads what the write changes again (the refused values
// do not stay) and ends the method as refused. True when the body must end.
bool WriteOrEnd(MethodRun& run, const HotBackupWrite& write, const DDLocalValuePtr& status, bool reenable = false);

// The two sensors' types and digital units as the hot backup configuration judges them.
struct SensorPair {
  std::int16_t type1;
  std::int16_t type2;
  std::int16_t units1;
  std::int16_t units2;

  // One sensor raw millivolts (ohms), the other of the same kind, both shown in mV (ohms).
  bool Raw() const;
  // Exactly one sensor of raw type Ohms, or exactly one of raw type Millivolts.
  bool TypesDiffer() const;
  // Exactly one sensor in mV, or exactly one in ohms.
  bool UnitsDiffer() const;
};
SensorPair ReadSensorPair(MethodRun& run);

}  // namespace qv
