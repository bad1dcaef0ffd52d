// The analog output's alarm and saturation levels: their configuration (a standard set or the
// user's own levels, written in one or two steps), the preset of a standard set, the display of
// the set in force, and the device description's revision.

#include <array>
#include <cmath>
#include <string>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/methods/run/DevicePreconditions.h"
#include "devicemodel/methods/run/MethodAttributes.h"
#include "devicemodel/methods/run/MethodRun.h"
#include "interfaces/dd/IDDBuiltinLib.h"
#include "platform/fieldtypes/DDLocalValue.h"

namespace {

constexpr std::int16_t kWriteLevels = 155;
constexpr std::int16_t kReadLevels = 189;
constexpr double kMargin = 0.1;
constexpr double kSetTolerance = 0.0001;
// Room for single-precision values when an entry is held against its prompt's limits.
constexpr double kEntryTolerance = 1e-5;

constexpr const char* kHighAlarm = "high_alarm_level";
constexpr const char* kLowAlarm = "low_alarm_level";
constexpr const char* kHighSaturation = "high_saturation_level";
constexpr const char* kLowSaturation = "low_saturation_level";
constexpr const char* kTypeVariable = "alarm_saturation_type_ext_local";
constexpr const char* kReturnNote = "Note - Loop may be returned to automatic control.";

struct AlarmLevels {
  double highAlarm;
  double lowAlarm;
  double highSaturation;
  double lowSaturation;
};

// The standard sets by their number in alarm_saturation_type_ext_local; 2 is the user's own.
enum AlarmSet : std::int16_t { kNamur = 0, kThornvale = 1, kOther = 2, kExit = 3 };
constexpr std::array<AlarmLevels, 2> kStandardSets = {AlarmLevels{21.5, 3.6, 20.5, 3.8},
                                                      AlarmLevels{21.75, 3.75, 20.5, 3.9}};
constexpr std::array<const char*, 3> kSetWords = {"NAMUR", "THORNVALE", "OTHER"};

AlarmLevels ReadLevels(qv::IDDBuiltinLib& lib) {
  return {lib.FvarValue(kHighAlarm), lib.FvarValue(kLowAlarm), lib.FvarValue(kHighSaturation),
          lib.FvarValue(kLowSaturation)};
}

bool Matches(double level, double reference) {
  return level - reference < kSetTolerance && reference - level < kSetTolerance;
}

// The standard set that all four levels match, else kOther.
AlarmSet DetectSet(const AlarmLevels& levels) {
  for (std::size_t set = 0; set < kStandardSets.size(); ++set) {
    const auto& reference = kStandardSets[set];
    if (Matches(levels.highAlarm, reference.highAlarm) && Matches(levels.highSaturation, reference.highSaturation) &&
        Matches(levels.lowSaturation, reference.lowSaturation) && Matches(levels.lowAlarm, reference.lowAlarm)) {
      return static_cast<AlarmSet>(set);
    }
  }
  return kOther;
}

void AssignSet(qv::IDDBuiltinLib& lib, AlarmSet set) {
  const auto& levels = kStandardSets[set];
  lib.Fassign(kHighAlarm, static_cast<float>(levels.highAlarm));
  lib.Fassign(kLowAlarm, static_cast<float>(levels.lowAlarm));
  lib.Fassign(kHighSaturation, static_cast<float>(levels.highSaturation));
  lib.Fassign(kLowSaturation, static_cast<float>(levels.lowSaturation));
}

// One entry of the user's own levels: its prompt, its band, and the level it must keep the margin
// to (above it when above is true).
struct LevelEntry {
  const char* variable;
  const char* prompt;
  double lowest;
  double highest;
  const char* other;
  bool above;
};
constexpr std::array<LevelEntry, 4> kEntries = {
    LevelEntry{kHighAlarm,
               "Enter the High Alarm\r\nMust be between 21 mA and 23 mA and at least 0.1 mA above the current High "
               "Saturation Level.",
               21.0, 23.0, kHighSaturation, true},
    LevelEntry{kHighSaturation,
               "Enter the High Saturation\r\nMust be between 20.5 mA and 20.9 mA and at least 0.1 mA below the "
               "current High Alarm Level.",
               20.5, 20.9, kHighAlarm, false},
    LevelEntry{kLowSaturation,
               "Enter the Low Saturation\r\nMust be between 3.7 mA and 3.9 mA and at least 0.1 mA above the current "
               "Low Alarm Level.",
               3.7, 3.9, kLowAlarm, true},
    LevelEntry{kLowAlarm,
               "Enter the Low Alarm\r\nMust be between 3.5 mA and 3.75 mA and at least 0.1 mA below the current Low "
               "Saturation Level.",
               3.5, 3.75, kLowSaturation, false},
};

bool WithinPromptLimits(qv::IDDBuiltinLib& lib, const LevelEntry& entry) {
  const double value = lib.FvarValue(entry.variable);
  const double other = lib.FvarValue(entry.other);
  if (std::isnan(value) || value < entry.lowest - kEntryTolerance || value > entry.highest + kEntryTolerance) {
    return false;
  }
  return entry.above ? value - other >= kMargin - kEntryTolerance : other - value >= kMargin - kEntryTolerance;
}

// The summary of the levels in the variables: the set they were chosen as, a heading, the four
// levels through ids 1 to 4.
std::string LevelSummary(std::int32_t set, const char* heading) {
  const char* word = set == kNamur || set == kThornvale ? kSetWords[set] : kSetWords[kOther];
  return std::string("Current Alarm/Saturation Type: ") + word + "\r\n\r\n" + heading +
         "\r\nHigh Alarm:\t\t%[5.2f]{1} mA\r\nHigh Saturation:\t\t%[5.2f]{3} mA\r\nLow Saturation:\t\t%[4.2f]{4} "
         "mA\r\nLow Alarm:\t\t%[4.2f]{2} mA";
}

// Command 155 with the levels the variables hold; a refusal is shown and sets isError. True when
// the body must end.
bool WriteLevels(qv::MethodRun& run, const qv::DDLocalValuePtr& status, std::int32_t& isError) {
  if (run.Send(kWriteLevels, status)) return true;
  const std::uint8_t code = status->Element(0);
  if (code == 0) return false;
  if (run.DisplayResponseStatus(kWriteLevels, code)) return true;
  isError = 1;
  return false;
}

}  // namespace

QV_METHOD_ATTRS(configure_alarm_and_saturation_method) {
  static const qv::MethodAttrsSpec spec{"Config Alarm/Sat Levels",
                                        "Change the analog output alarm or saturation levels of the transmitter."};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

// An entry of the user's own levels outside its prompt's limits is asked again. Nothing unchanged
// is called sent; a refused write ends the run without a summary.
QV_METHOD_BODY(configure_alarm_and_saturation_method) {
  auto status = qv::MethodRun::CharArray(3);
  std::int32_t select = 0;
  std::vector<std::int32_t> ids(5, 0);
  std::int32_t iAlarmSatType = 0;
  std::int32_t is_error = 0;
  float fHiAlarm = 0.0f;
  float fLoAlarm = 0.0f;
  float fHiSaturation = 0.0f;
  float fLoSaturation = 0.0f;
  float fHiSatTemp = 0.0f;
  float fLoSatTemp = 0.0f;
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  run.Locals({qv::Local("status", status), qv::Local("select", select), qv::Local("ids", ids),
              qv::Local("iAlarmSatType", iAlarmSatType), qv::Local("is_error", is_error),
              qv::Local("fHiAlarm", fHiAlarm), qv::Local("fLoAlarm", fLoAlarm),
              qv::Local("fHiSaturation", fHiSaturation), qv::Local("fLoSaturation", fLoSaturation),
              qv::Local("fHiSatTemp", fHiSatTemp), qv::Local("fLoSatTemp", fLoSatTemp)});
  auto& lib = run.Lib();

  run.IgnoreStatus();
  run.HandOver();
  if (run.Acknowledge("Warning - Loop should be removed from automatic control.")) return;
  run.AddAbortMethod("return_to_auto");
  if (run.Send(kReadLevels, status)) return;
  if (run.ResponseCheck(kReadLevels, status)) return;
  const auto present = ReadLevels(lib);
  fHiAlarm = static_cast<float>(present.highAlarm);
  fLoAlarm = static_cast<float>(present.lowAlarm);
  fHiSaturation = static_cast<float>(present.highSaturation);
  fLoSaturation = static_cast<float>(present.lowSaturation);
  iAlarmSatType = DetectSet(present);
  lib.Iassign(kTypeVariable, static_cast<std::int16_t>(iAlarmSatType));
  if (run.GetDevVarValue("Select alarm and saturation settings:", kTypeVariable)) return;
  iAlarmSatType = lib.IvarValue(kTypeVariable);
  if (iAlarmSatType == kExit) {
    run.EndAtUsersChoice();
    if (run.ProcessAbort()) return;
  }
  if (iAlarmSatType == kOther) {
    for (const auto& entry : kEntries) {
      if (run.GetDevVarValue(entry.prompt, entry.variable)) return;
      while (!WithinPromptLimits(lib, entry)) {
        if (run.Acknowledge("|en|The value is outside the limits given. Enter it again.")) return;
        if (run.GetDevVarValue(entry.prompt, entry.variable)) return;
      }
    }
  }
  is_error = 0;
  if (iAlarmSatType == kNamur || iAlarmSatType == kThornvale) AssignSet(lib, static_cast<AlarmSet>(iAlarmSatType));

  const bool unchanged = static_cast<float>(lib.FvarValue(kHighAlarm)) == fHiAlarm &&
                         static_cast<float>(lib.FvarValue(kLowAlarm)) == fLoAlarm &&
                         static_cast<float>(lib.FvarValue(kHighSaturation)) == fHiSaturation &&
                         static_cast<float>(lib.FvarValue(kLowSaturation)) == fLoSaturation;
  if (!unchanged) {
    const bool alarmsCrossHighSaturation = double{fHiSaturation} + kMargin > lib.FvarValue(kHighAlarm);
    const bool alarmsCrossLowSaturation = double{fLoSaturation} - kMargin < lib.FvarValue(kLowAlarm);
    bool twoSteps = false;
    if (alarmsCrossHighSaturation || alarmsCrossLowSaturation) {
      const bool highFits = static_cast<float>(lib.FvarValue(kHighSaturation) + kMargin) <= fHiAlarm;
      const bool lowFits = static_cast<float>(lib.FvarValue(kLowSaturation) - kMargin) >= fLoAlarm;
      twoSteps = !(highFits && lowFits);
    }
    if (twoSteps) {
      fHiSatTemp = static_cast<float>(lib.FvarValue(kHighSaturation));
      fLoSatTemp = static_cast<float>(lib.FvarValue(kLowSaturation));
      lib.Fassign(kHighSaturation, 20.1f);
      lib.Fassign(kLowSaturation, 3.9f);
      if (WriteLevels(run, status, is_error)) return;
      if (is_error == 0) {
        lib.Fassign(kHighSaturation, fHiSatTemp);
        lib.Fassign(kLowSaturation, fLoSatTemp);
      }
    }
    if (is_error == 0 && WriteLevels(run, status, is_error)) return;
  }

  // After a refusal the device keeps levels that the run's variables no longer hold: the run ends
  // with the refusal shown and no summary.
  if (is_error == 1) {
    run.SetOutcome(qv::MethodOutcome::Refused);
    run.ProcessAbort();
    return;
  }
  const std::array<const char*, 4> shown = {kHighAlarm, kLowAlarm, kHighSaturation, kLowSaturation};
  for (std::size_t index = 0; index < shown.size(); ++index) {
    if (run.VARID(shown[index], ids[index + 1])) return;
  }
  const char* heading = unchanged ? "Alarm/Saturation levels unchanged:" : "Alarm/Saturation levels sent:";
  if (run.Acknowledge(LevelSummary(iAlarmSatType, heading), qv::MethodRun::Ids(ids))) return;
  run.RemoveAllAbortMethods();
  run.Acknowledge(kReturnNote);
}

QV_METHOD_ATTRS(METHOD_preset_alarms) {
  static const qv::MethodAttrsSpec spec{
      "|en|Preset alarms", "|en|Presets alarm variables to standard THORNVALE or NAMUR (Standard NE 43) values."};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

// "Alarms have been preset." only when the device took the levels; a refusal shows the device's
// reason and the levels in force are read again.
QV_METHOD_BODY(METHOD_preset_alarms) {
  std::int32_t usrInput = 0;
  std::vector<std::int32_t> varids(4, 0);
  auto status = qv::MethodRun::CharArray(3);
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  run.Locals({qv::Local("usrInput", usrInput), qv::Local("varids", varids)});
  auto& lib = run.Lib();

  run.IgnoreStatus();
  if (qv::RefuseWriteProtected(run)) return;
  if (run.Acknowledge(qv::kOutputChangeWarning)) return;
  run.AddAbortMethod("auto_loop_msg");
  const std::array<const char*, 4> levels = {kLowAlarm, kHighAlarm, kLowSaturation, kHighSaturation};
  for (std::size_t index = 0; index < levels.size(); ++index) {
    if (run.VARID(levels[index], varids[index])) return;
  }
  if (run.SelectFromList("|en|Alarm type?", "|en|THORNVALE;NAMUR (NE 43)", usrInput)) return;
  const bool namur = usrInput != 0;
  AssignSet(lib, namur ? kNamur : kThornvale);
  const std::string heading = namur ? "|en|Preset NAMUR (NE 43) alarms:" : "|en|Preset THORNVALE alarms:";
  if (run.Acknowledge(heading + "\r\nLo Alm %[4.2f]{0}\r\nHi Alm %[5.2f]{1}\r\nLo Sat %[4.2f]{2}\r\nHi Sat %[5.2f]{3}",
                      qv::MethodRun::Ids(varids))) {
    return;
  }
  if (run.Send(kWriteLevels, status)) return;
  if (const std::uint8_t code = status->Element(0); code != 0) {
    if (run.DisplayResponseStatus(kWriteLevels, code)) return;
    if (run.SendCommand(kReadLevels)) return;
    run.SetOutcome(qv::MethodOutcome::Refused);
    if (run.ProcessAbort()) return;
  }
  if (run.Acknowledge("|en|Alarms have been preset.")) return;
  run.RemoveAbortMethod("auto_loop_msg");
  run.Acknowledge("Warning - Return control loop to automatic control.");
}

QV_METHOD_ATTRS(METHOD_show_alert_level) {
  static const qv::MethodAttrsSpec spec{"|en|Show Alarm/Saturation Type", ""};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

// The levels are read before the set is told: a reply without them ends the run as refused, rather
// than concluding from what the database held before.
QV_METHOD_BODY(METHOD_show_alert_level) {
  auto status = qv::MethodRun::CharArray(3);
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  run.Locals({qv::Local("status", status)});
  run.IgnoreStatus();
  if (run.Send(kReadLevels, status)) return;
  if (run.ResponseCheck(kReadLevels, status)) return;
  const auto set = DetectSet(ReadLevels(run.Lib()));
  run.Acknowledge(std::string("Alarm/Saturation Type: ") + kSetWords[set]);
}

QV_METHOD_ATTRS(METHOD_show_dd_rev) {
  static const qv::MethodAttrsSpec spec{"DD Revision", "DD Revision"};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

QV_METHOD_BODY(METHOD_show_dd_rev) {
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  run.Acknowledge("|en|Device Driver Revision: 2");
}
