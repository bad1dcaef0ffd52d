// The hot backup configuration of two sensors runs end to end against the simulated transmitter.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "frame/tests/MethodEndToEndFixture.h"

namespace qv {
namespace {

constexpr const char* kMethod = "METHOD_configure_hot_backup_new";

class HotBackupConfiguration : public MethodEndToEnd {
protected:
  struct Device {
    std::uint8_t pv = 2;
    std::uint8_t mode = 0;
    std::uint8_t type1 = 1;
    std::uint8_t type2 = 1;
    std::uint8_t units = 32;  // both sensors' units
  };
  void Prepare(const Device& d) {
    device = std::make_shared<SimulatedQ480>();
    auto& config = device->State().configuration;
    config.dynamicVariableCodes[0] = d.pv;
    config.suspendNonPvAlarm = d.mode;
    config.sensors[0].type = d.type1;
    config.sensors[1].type = d.type2;
    config.units = d.units;
  }
  std::uint8_t Pv() const { return device->State().configuration.dynamicVariableCodes[0]; }
  std::uint8_t Mode() const { return device->State().configuration.suspendNonPvAlarm; }
};

TEST_F(HotBackupConfiguration, SwitchesHotBackupAsTheUserChoosesAndConfirmsOnlyWhatTheDeviceTook) {
  struct Case {
    const char* what;
    Device before;
    int refuseMode;      // response code of command 161, 0 none
    const char* script;  // the state, yes or no, the output warning, the PV, the closing texts
    std::uint8_t pvAfter;
    std::uint8_t modeAfter;
    const char* shown;
    MethodOutcome outcome;
  };
  const Case cases[] = {
      {"off, switched on with the average",
       {},
       0,
       "\n0\n\n0\n\n\n",
       4,
       2,
       "Hot Backup has been enabled.",
       MethodOutcome::Completed},
      {"on, switched off to the differential",
       {.pv = 4, .mode = 2},
       0,
       "\n0\n\n\n2\n\n",
       0,
       0,
       "Hot Backup has been disabled.",
       MethodOutcome::Completed},
      {"on, a new PV: first good",
       {.pv = 4, .mode = 2},
       0,
       "\n1\n\n1\n\n\n",
       5,
       2,
       "Hot Backup has been enabled.",
       MethodOutcome::Completed},
      // A mode outside the enumeration counts as on.
      {"mode 1 counts as on",
       {.pv = 5, .mode = 1},
       0,
       "\n0\n\n\n0\n\n",
       2,
       0,
       "Hot Backup is enabled.",
       MethodOutcome::Completed},
      {"off, declined", {}, 0, "\n1\n", 2, 0, "Enable Hot Backup?", MethodOutcome::EndedByChoice},
      // Two raw millivolt sensors need no type or unit check.
      {"raw millivolt pair",
       {.pv = 4, .mode = 2, .type1 = 128, .type2 = 132, .units = 36},
       0,
       "\n1\n\n0\n\n\n",
       4,
       2,
       "Hot Backup has been enabled.",
       MethodOutcome::Completed},
      // The PV is taken, the mode refused: the texts of success do not come, the mode is read again.
      {"mode refused", {}, 10, "\n0\n\n0\n\n\n", 4, 0, "Enabling Hot Backup", MethodOutcome::Refused},
      {"one sensor",
       {.type2 = 250},
       0,
       "\n",
       2,
       0,
       "Both sensors must be configured before",
       MethodOutcome::NotApplicable},
      // A raw sensor beside a temperature sensor without hot backup: refused.
      {"types differ",
       {.type1 = 128},
       0,
       "\n",
       2,
       0,
       "same sensor type and sensor units",
       MethodOutcome::CannotRunAsSetUp},
      // The same with hot backup on: the user may switch it off.
      {"wrong configuration, switched off",
       {.pv = 4, .mode = 2, .type1 = 128},
       0,
       "0\n\n\n3\n\n",
       4,
       0,
       "Hot Backup has been disabled.",
       MethodOutcome::Completed},
      {"wrong configuration, Abort",
       {.pv = 4, .mode = 2, .type1 = 128},
       0,
       "1\n",
       4,
       2,
       "wrong sensor configurations",
       MethodOutcome::EndedByChoice},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Prepare(c.before);
    if (c.refuseMode != 0) device->InjectFault(SimFault::RefusalOn(161, c.refuseMode));
    Start(c.script);
    Run(kMethod);
    EXPECT_EQ(Pv(), c.pvAfter);
    EXPECT_EQ(Mode(), c.modeAfter);
    EXPECT_TRUE(Shown(c.shown));
    EXPECT_EQ(Shown("Configure Hot Backup method is complete."), c.outcome == MethodOutcome::Completed);
    EXPECT_EQ(Outcome(), c.outcome);
  }
}

TEST_F(HotBackupConfiguration, SwitchingOnWritesThePvBeforeTheModeAndOffTheModeFirst) {
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "switched off" : "switched on");
    Prepare(on ? Device{.pv = 5, .mode = 2} : Device{});
    RecordRequests(51);
    RecordRequests(161);
    requests.clear();
    Start(on ? "\n0\n\n\n0\n\n" : "\n0\n\n1\n\n\n");
    Run(kMethod);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].size(), on ? 1u : 4u) << "the first write";
    EXPECT_EQ(requests[1].size(), on ? 4u : 1u) << "the second write";
    // Command 51 carries the other variables as the device had them.
    const auto& mapping = on ? requests[1] : requests[0];
    EXPECT_EQ(std::vector<std::uint8_t>(mapping.begin() + 1, mapping.end()), (std::vector<std::uint8_t>{3, 1, 0}));
  }
}

TEST_F(HotBackupConfiguration, ACancelAfterTheOutputWarningTellsTheUserToReturnTheLoop) {
  struct Case {
    const char* what;
    Device before;
    const char* script;
    bool loopNotice;
  };
  const Case cases[] = {
      {"at the output warning", {}, "\n0\ncancel\n\n", false},
      {"at the hot backup PV", {}, "\n0\n\ncancel\n\n", true},
      {"at the PV after switching off", {.pv = 4, .mode = 2}, "\n0\n\n\ncancel\n\n", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Prepare(c.before);
    Start(c.script);
    Run(kMethod);
    EXPECT_EQ(Outcome(), MethodOutcome::Cancelled);
    EXPECT_TRUE(Shown("Warning - Pressing Next will change device output. Put loop in manual."));
    EXPECT_EQ(CountShown("Return control loop to automatic control."), c.loopNotice ? 1 : 0);
    EXPECT_EQ(device->CommandCount(51), 0u);
  }
}

// Switched on with the average: both sensors' configuration and the mapping read before the
// questions; the mapping written before the mode (the kernel reads the mode before it assigns it).
TEST_F(HotBackupConfiguration, MainPath) {
  ExpectMainPaths(
      {{kMethod,
        "\n0\n\n0\n\n\n",
        {kSensor2TypeRead, kSensor1TypeRead, "cmd 15:", "cmd 76:", kSensor1TypeRead, kSensor2TypeRead,
         "cmd 50:", "cmd 3:", "Hot Backup is disabled. Enabling Hot Backup will cause Non-PV alarms to be suspended.",
         "Enable Hot Backup?",
         "Warning - Pressing Next will change device output. Put loop in manual.Warning - Pressing OK will "
         "change device output. Put loop in manual.",
         "Select Hot Backup Primary Variable", "cmd 160:", "cmd 51: 04 03 01 00", "cmd 161: 02",
         "Hot Backup has been enabled.",
         "Configure Hot Backup method is complete.\r\n\r\nWarning - Return control loop to automatic "
         "control."}}});
}

}  // namespace
}  // namespace qv
