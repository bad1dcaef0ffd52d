// The hot backup and drift alert methods run end to end against the simulated transmitter.

#include <gtest/gtest.h>

#include <cstdint>

#include "frame/tests/MethodEndToEndFixture.h"

namespace qv {
namespace {

class HotBackupMethods : public MethodEndToEnd {
protected:
  void HotBackup(std::uint8_t pv, std::uint8_t mode) {
    device->State().configuration.dynamicVariableCodes[0] = pv;
    device->State().configuration.suspendNonPvAlarm = mode;
  }
  std::uint8_t Mode() const { return device->State().configuration.suspendNonPvAlarm; }
};

TEST_F(HotBackupMethods, ResetWritesTheModeAroundTheMappingAndConfirmsOnlyWhatTheDeviceTook) {
  struct Case {
    const char* what;
    std::uint8_t pv;
    std::uint8_t mode;
    bool writeProtected;
    int refuseMapping;   // response code of command 51, 0 none
    const char* script;  // the warning, then the texts that follow
    std::uint64_t modeWrites;
    const char* shown;
    MethodOutcome outcome;
  };
  const Case cases[] = {
      {"reset", 4, 2, false, 0, "\n\n\n", 2, "Hot Backup has been successfully reset.", MethodOutcome::Completed},
      {"not configured", 2, 2, false, 0, "\n", 0, "not currently configured in Hot Backup mode",
       MethodOutcome::NotApplicable},
      {"write protected", 5, 2, true, 0, "\n", 0, "Write Protection is enabled", MethodOutcome::CannotRunAsSetUp},
      {"cancelled at the warning", 5, 2, false, 0, "cancel\n", 0, "Pressing Next will change device output",
       MethodOutcome::Cancelled},
      // The mapping is refused: hot backup is enabled again, then the loop notice.
      {"mapping refused", 5, 2, false, 2, "\n\n\n", 2, "Return control loop to automatic control.",
       MethodOutcome::Refused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    device = std::make_shared<SimulatedQ480>();
    HotBackup(c.pv, c.mode);
    device->State().configuration.writeProtect = c.writeProtected ? 1 : 0;
    if (c.refuseMapping != 0) device->InjectFault(SimFault::RefusalOn(51, c.refuseMapping));
    Start(c.script);
    Run("METHOD_reset_hot_backup");
    EXPECT_EQ(device->CommandCount(161), c.modeWrites);
    EXPECT_EQ(Mode(), c.mode) << "hot backup stays as it was, or is enabled again";
    EXPECT_EQ(device->State().configuration.dynamicVariableCodes[0], c.pv);
    EXPECT_TRUE(Shown(c.shown));
    EXPECT_EQ(Shown("Hot Backup has been successfully reset."), c.outcome == MethodOutcome::Completed);
    EXPECT_EQ(Outcome(), c.outcome);
  }
}

TEST_F(HotBackupMethods, ConfigurationSwitchesHotBackupTheOtherWay) {
  struct Case {
    const char* what;
    std::uint8_t pv;
    std::uint8_t mode;
    bool secondSensor;
    int refusal;         // response code of command 161, 0 none
    const char* script;  // the state, yes or no, the output warning, [the PV], the closing texts
    std::uint8_t pvAfter;
    std::uint8_t modeAfter;
    MethodOutcome outcome;
  };
  const Case cases[] = {
      {"switched on with first good", 2, 0, true, 0, "\n0\n\n1\n\n\n", 5, 2, MethodOutcome::Completed},
      {"switched off", 4, 2, true, 0, "\n0\n\n\n\n", 4, 0, MethodOutcome::Completed},
      {"no", 4, 2, true, 0, "\n1\n", 4, 2, MethodOutcome::EndedByChoice},
      {"one sensor", 2, 0, false, 0, "\n", 2, 0, MethodOutcome::NotApplicable},
      // The device refuses to suspend the alarms: the PV it took stays, the mode is read back.
      {"refused", 2, 0, true, 10, "\n0\n\n0\n\n\n", 4, 0, MethodOutcome::Refused},
      {"cancelled at the PV", 2, 0, true, 0, "\n0\n\ncancel\n\n", 2, 0, MethodOutcome::Cancelled},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    device = std::make_shared<SimulatedQ480>();
    HotBackup(c.pv, c.mode);
    if (!c.secondSensor) device->State().configuration.sensors[1].type = 250;
    if (c.refusal != 0) device->InjectFault(SimFault::RefusalOn(161, c.refusal));
    Start(c.script);
    Run("METHOD_configure_hot_backup");
    EXPECT_EQ(device->State().configuration.dynamicVariableCodes[0], c.pvAfter);
    EXPECT_EQ(Mode(), c.modeAfter);
    EXPECT_EQ(Outcome(), c.outcome);
    EXPECT_EQ(Shown("Hot Backup has been"), c.outcome == MethodOutcome::Completed);
  }
}

TEST_F(HotBackupMethods, NonPvAlarmsFollowTheHotBackupState) {
  struct Case {
    const char* what;
    std::uint8_t pv;
    std::uint8_t mode;
    int refusal;         // response code of command 161, 0 none
    const char* script;  // (state texts and yes or no), the output warning, (the mode), the closing texts
    std::uint8_t modeAfter;
    const char* shown;
    MethodOutcome outcome;
  };
  const Case cases[] = {
      {"suspended under hot backup, enabled", 4, 2, 0, "\n\n0\n\n\n\n", 0, "Non-PV alarms have been enabled.",
       MethodOutcome::Completed},
      {"hot backup PV, suspended", 5, 0, 0, "\n\n0\n\n\n\n", 2, "Non-PV alarms has been suspended.",
       MethodOutcome::Completed},
      {"no hot backup, the mode entered", 2, 0, 0, "\n2\n\n", 2, "Suspend Non-PV Errors?", MethodOutcome::Completed},
      {"no", 4, 2, 0, "\n\n1\n", 2, "Enable Non-PV alarms?", MethodOutcome::EndedByChoice},
      {"refused", 5, 0, 10, "\n\n0\n\n\n\n", 0, "Invalid Config for Hot Backup", MethodOutcome::Refused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    device = std::make_shared<SimulatedQ480>();
    HotBackup(c.pv, c.mode);
    if (c.refusal != 0) device->InjectFault(SimFault::RefusalOn(161, c.refusal));
    Start(c.script);
    Run("METHOD_configure_non_pv_errors");
    EXPECT_EQ(Mode(), c.modeAfter);
    EXPECT_TRUE(Shown(c.shown));
    EXPECT_EQ(Outcome(), c.outcome);
  }
}

TEST_F(HotBackupMethods, DriftAlertIsConfirmedOnlyWhenTheDeviceTookIt) {
  struct Case {
    const char* what;
    bool secondSensor;
    int refusal;         // response code of command 198, 0 none
    const char* script;  // introduction, warning, the choices and entries, the texts that follow
    std::uint8_t mode;   // the device's drift alert mode afterwards
    float damping;
    MethodOutcome outcome;
  };
  const Case cases[] = {
      // Alarm at 3 degrees; a damping of 40 s is asked again.
      {"alarm", true, 0, "\n\n0\n0\n32\n3\n40\n2\n\n\n", 1, 2.0f, MethodOutcome::Completed},
      // The device rounds the damping to whole seconds and says so with a warning: taken.
      {"warning, damping rounded", true, 0, "\n\n0\n1\n32\n3\n4.4\n\n\n", 0, 4.0f, MethodOutcome::Completed},
      {"disabled", true, 0, "\n\n1\n\n\n\n", 2, 10.0f, MethodOutcome::Completed},
      {"refused", true, 10, "\n\n0\n0\n32\n3\n2\n\n\n", 2, 10.0f, MethodOutcome::Refused},
      {"one sensor", false, 0, "\n", 2, 10.0f, MethodOutcome::CannotRunAsSetUp},
      {"cancelled at the threshold", true, 0, "\n\n0\n0\n32\ncancel\n\n", 2, 10.0f, MethodOutcome::Cancelled},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    device = std::make_shared<SimulatedQ480>();
    if (!c.secondSensor) device->State().configuration.sensors[1].type = 250;
    if (c.refusal != 0) device->InjectFault(SimFault::RefusalOn(198, c.refusal));
    Start(c.script);
    Run("sensor_drift_alert");
    EXPECT_EQ(device->State().configuration.driftAlertMode, c.mode);
    EXPECT_FLOAT_EQ(device->State().configuration.driftDamping, c.damping);
    EXPECT_EQ(Shown("Configure Sensor Drift Alert method is complete."), c.outcome == MethodOutcome::Completed);
    EXPECT_EQ(Outcome(), c.outcome);
  }
}

// The reset reads the mode only for an average or first-good PV, then writes the mode off, the
// mapping with the PV it had, and the mode on again, before its two closing texts.
TEST_F(HotBackupMethods, ResetMainPath) {
  ExpectMainPaths({{"METHOD_reset_hot_backup",
                    "\n\n\n",
                    {"cmd 15:", "cmd 50:", "cmd 160:",
                     "Note - Pressing Next will change device output.\r\n\r\nWarning - Put loop in manual "
                     "control.Note - Pressing OK will change device output.\r\n\r\nWarning - Put loop in manual "
                     "control.",
                     "cmd 161: 00", "cmd 51: 04 03 01 00", "cmd 161: 02", "Hot Backup has been successfully reset.",
                     "Reset Hot Backup method is complete.\r\n\r\nWarning - Return loop automatic control."},
                    [](SimDeviceState& state) {
                      state.configuration.dynamicVariableCodes[0] = 4;
                      state.configuration.suspendNonPvAlarm = 2;
                    }}});
}

}  // namespace
}  // namespace qv
