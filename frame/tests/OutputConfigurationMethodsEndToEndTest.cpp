// The output configuration methods run end to end against the simulated transmitter: the main
// path, a refusal by the device and a cancel in the middle, with what stays in the device.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "frame/tests/MethodEndToEndFixture.h"

namespace qv {
namespace {

class OutputConfigurationMethods : public MethodEndToEnd {
protected:
  using Codes = std::array<std::uint8_t, 4>;
  Codes Mapping() const { return device->State().configuration.dynamicVariableCodes; }
  using Levels = std::array<float, 4>;  // high alarm, low alarm, high saturation, low saturation
  void SetLevels(const Levels& levels) {
    auto& config = device->State().configuration;
    config.highAlarmLevel = levels[0];
    config.lowAlarmLevel = levels[1];
    config.highSaturationLevel = levels[2];
    config.lowSaturationLevel = levels[3];
  }
  Levels DeviceLevels() const {
    const auto& config = device->State().configuration;
    return {config.highAlarmLevel, config.lowAlarmLevel, config.highSaturationLevel, config.lowSaturationLevel};
  }
  Levels StoredLevels() {
    Levels levels{};
    const char* names[] = {"high_alarm_level", "low_alarm_level", "high_saturation_level", "low_saturation_level"};
    for (std::size_t i = 0; i < levels.size(); ++i) {
      levels[i] = static_cast<float>(session->Read(names[i])->Value().ToDouble());
    }
    return levels;
  }
  // The levels of each command 155 received, in wire order.
  std::vector<Levels> LevelWrites() const {
    std::vector<Levels> writes;
    for (const auto& request : requests) {
      Levels levels{};
      for (std::size_t i = 0; i < levels.size(); ++i) {
        std::uint32_t bits = 0;
        for (std::size_t b = 0; b < 4; ++b) bits = (bits << 8) | request[i * 4 + b];
        levels[i] = std::bit_cast<float>(bits);
      }
      writes.push_back(levels);
    }
    return writes;
  }
  void Fresh(const Levels& levels) {
    device = std::make_shared<SimulatedQ480>();
    requests.clear();
    SetLevels(levels);
    RecordRequests(155);
  }

  void SensorTypes(std::uint8_t first, std::uint8_t second) {
    device->State().configuration.sensors[0].type = first;
    device->State().configuration.sensors[1].type = second;
  }
};

constexpr std::uint8_t kNotUsed = 250;
constexpr std::array<float, 4> kNamur = {21.5f, 3.6f, 20.5f, 3.8f};
constexpr std::array<float, 4> kThornvale = {21.75f, 3.75f, 20.5f, 3.9f};

TEST_F(OutputConfigurationMethods, RemappingWritesEachChoiceAndShowsTheDevicesMapping) {
  // Warning; PV Sensor 2, SV Sensor 1, TV Average, QV Not Used; the summary and the closing warning.
  Start("\n1\n0\n3\n6\n\n\n");
  const auto outputReads = device->CommandCount(15);
  Run("METHOD_variable_remapping");
  EXPECT_EQ(Mapping(), (Codes{3, 2, 4, kNotUsed}));
  EXPECT_EQ(device->CommandCount(51), 4u);
  EXPECT_EQ(device->CommandCount(15) - outputReads, 1u) << "the PV's output information is read again once";
  EXPECT_TRUE(Shown("Variable mapping:"));
  EXPECT_TRUE(Shown("Return control loop to automatic control."));
  EXPECT_EQ(Outcome(), MethodOutcome::Completed);
  EXPECT_EQ(gui->Shows().front().title, "Re-map Variables");
}

// The options follow the sensors in use; with one sensor the other three slots start as Not Used.
TEST_F(OutputConfigurationMethods, RemappingOffersWhatTheSensorsInUseAllow) {
  struct Case {
    std::uint8_t sensor1;
    std::uint8_t sensor2;
    const char* script;
    Codes mapping;
    std::uint64_t writes;
    MethodOutcome outcome;
  };
  const Case cases[] = {
      // Only sensor 1: PV Sensor 1; SV Terminal, TV Not Used, QV Sensor 1 (chosen for PV before: refused, then
      // Not Used).
      {1, kNotUsed, "\n0\n1\n2\n0\n\n0\n2\n\n\n", Codes{2, 1, kNotUsed, kNotUsed}, 4, MethodOutcome::Completed},
      // Neither sensor: nothing can be mapped and nothing is written.
      {kNotUsed, kNotUsed, "\n\n\n", Codes{2, 3, 1, 0}, 0, MethodOutcome::CannotRunAsSetUp},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    device = std::make_shared<SimulatedQ480>();
    SensorTypes(c.sensor1, c.sensor2);
    Start(c.script);
    Run("METHOD_variable_remapping");
    EXPECT_EQ(Mapping(), c.mapping);
    EXPECT_EQ(device->CommandCount(51), c.writes);
    EXPECT_EQ(Outcome(), c.outcome);
  }
  EXPECT_TRUE(Shown("Assertion - Both sensors not used."));
  EXPECT_TRUE(Shown("Return control loop to automatic control.")) << "the loop notice of the abort";
}

// A device variable chosen for an earlier slot in this run is refused with the retry question; one
// the device held before in another slot stays a valid choice.
TEST_F(OutputConfigurationMethods, RemappingRefusesAVariableChosenEarlierInTheRun) {
  // PV Sensor 1; SV Sensor 1 (refused, try again) then Sensor 2; TV Differential (the device's QV
  // before); QV Not Used.
  Start("\n0\n0\n\n0\n1\n2\n6\n\n\n");
  Run("METHOD_variable_remapping");
  EXPECT_TRUE(Shown("already mapped to another dynamic variable"));
  EXPECT_EQ(Mapping(), (Codes{2, 3, 0, kNotUsed}));
  EXPECT_EQ(device->CommandCount(51), 4u) << "the refused choice is not sent";
  EXPECT_EQ(Outcome(), MethodOutcome::Completed);
}

TEST_F(OutputConfigurationMethods, RemappingRefusedByTheDeviceIsAskedAgainOrEndsWithTheMappingReadBack) {
  // The first write is refused (invalid selection): try again, PV Sensor 2, then cancel at SV.
  device->InjectFault(SimFault::RefusalOn(51, 2));
  Start("\n0\n\n0\n1\ncancel\n\n");
  const auto reads = device->CommandCount(50);
  Run("METHOD_variable_remapping");
  EXPECT_EQ(Mapping(), (Codes{3, 3, 1, 0})) << "the written PV stays, the other slots as they were";
  EXPECT_EQ(device->CommandCount(51), 2u);
  EXPECT_EQ(device->CommandCount(50) - reads, 2u) << "the start and the re-read of the abort";
  EXPECT_TRUE(Shown("Return control loop to automatic control."));
  EXPECT_EQ(Outcome(), MethodOutcome::Cancelled);
  EXPECT_EQ(static_cast<int>(session->Read("primary_variable_code")->Value().ToLong()), 3);

  // Refused again, and the user gives up: the device keeps its mapping.
  device = std::make_shared<SimulatedQ480>();
  device->InjectFault(SimFault::RefusalOn(51, 2));
  Start("\n0\n\n1\n\n");
  Run("METHOD_variable_remapping");
  EXPECT_EQ(Mapping(), (Codes{2, 3, 1, 0}));
  EXPECT_EQ(Outcome(), MethodOutcome::EndedByChoiceAfterRefusal);
}

// The writes of command 155 carry high alarm, low alarm, high saturation, low saturation; levels
// that would cross the levels in force go in two steps over 20.1 and 3.9 mA.
TEST_F(OutputConfigurationMethods, AlarmLevelsAreWrittenInOneOrTwoStepsOrNotAtAll) {
  struct Case {
    const char* what;
    Levels device;
    const char* script;  // warning, type, [own levels], summary, closing note
    std::vector<Levels> writes;
    const char* heading;
  };
  const Case cases[] = {
      {"NAMUR kept", kNamur, "\n\n\n\n", {}, "Alarm/Saturation levels unchanged:"},
      {"THORNVALE over NAMUR", kNamur, "\n1\n\n\n", {kThornvale}, "Alarm/Saturation levels sent:"},
      {"THORNVALE over a low high alarm",
       Levels{20.55f, 3.6f, 20.5f, 3.8f},
       "\n1\n\n\n",
       {Levels{21.75f, 3.75f, 20.1f, 3.9f}, kThornvale},
       "Alarm/Saturation levels sent:"},
      // Own levels; a high saturation of 21.5 mA is outside its prompt's limits and asked again.
      {"own levels",
       Levels{21.75f, 3.6f, 20.5f, 3.8f},
       "\n2\n22\n21.5\n\n20.9\n3.8\n3.6\n\n\n",
       {Levels{22.0f, 3.6f, 20.9f, 3.8f}},
       "Alarm/Saturation levels sent:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh(c.device);
    Start(c.script);
    Run("configure_alarm_and_saturation_method");
    EXPECT_EQ(LevelWrites(), c.writes);
    EXPECT_EQ(DeviceLevels(), c.writes.empty() ? c.device : c.writes.back());
    EXPECT_TRUE(Shown(c.heading));
    EXPECT_TRUE(Shown("Note - Loop may be returned to automatic control."));
    EXPECT_EQ(Outcome(), MethodOutcome::Completed);
  }
  EXPECT_EQ(CountShown("outside the limits given"), 1);
}

TEST_F(OutputConfigurationMethods, RefusedOrCancelledAlarmLevelsLeaveTheLevelsInForce) {
  // The device refuses the levels: its reason, then the loop note; no summary shows the refused
  // levels (21.75 mA among them) as the device's.
  for (const std::uint8_t code : {11, 16}) {
    SCOPED_TRACE(int(code));
    Fresh(kNamur);
    device->InjectFault(SimFault::RefusalOn(155, code));
    Start("\n1\n\n\n\n");
    Run("configure_alarm_and_saturation_method");
    EXPECT_TRUE(Shown(code == 11 ? "Invalid High Saturation Value" : "Access restricted"));
    EXPECT_FALSE(Shown("Alarm/Saturation levels"));
    EXPECT_FALSE(Shown("21.75"));
    EXPECT_EQ(CountShown("Note - Loop may be returned to automatic control."), 1);
    EXPECT_EQ(DeviceLevels(), kNamur);
    EXPECT_EQ(Outcome(), MethodOutcome::Refused);
  }
  EXPECT_EQ(StoredLevels(), kNamur) << "the refused levels do not stay in the database";
  EXPECT_EQ(Outcome(), MethodOutcome::Refused);

  // Cancelled at the third own level: nothing is written.
  Fresh(kNamur);
  Start("\n2\n22\n20.9\ncancel\n\n");
  Run("configure_alarm_and_saturation_method");
  EXPECT_TRUE(LevelWrites().empty());
  EXPECT_EQ(DeviceLevels(), kNamur);
  EXPECT_TRUE(Shown("Note - Loop may be returned to automatic control."));
  EXPECT_EQ(Outcome(), MethodOutcome::Cancelled);
}

TEST_F(OutputConfigurationMethods, PresetAlarmsConfirmsOnlyWhatTheDeviceTook) {
  struct Case {
    const char* what;
    bool writeProtected;
    int refusal;         // response code of command 155, 0 none
    const char* script;  // warning, set, confirmation, preset note, closing warning
    std::vector<Levels> writes;
    Levels after;
    bool preset;
    MethodOutcome outcome;
  };
  const Case cases[] = {
      {"NAMUR", false, 0, "\n1\n\n\n\n", {kNamur}, kNamur, true, MethodOutcome::Completed},
      // A refused request does not reach the simulated device's handler.
      {"THORNVALE refused", false, 7, "\n0\n\n\n\n", {}, kNamur, false, MethodOutcome::Refused},
      {"cancelled at the confirmation", false, 0, "\n0\ncancel\n\n", {}, kNamur, false, MethodOutcome::Cancelled},
      {"write protected", true, 0, "\n", {}, kNamur, false, MethodOutcome::CannotRunAsSetUp},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh(kNamur);
    device->State().configuration.writeProtect = c.writeProtected ? 1 : 0;
    if (c.refusal != 0) device->InjectFault(SimFault::RefusalOn(155, c.refusal));
    Start(c.script);
    Run("METHOD_preset_alarms");
    EXPECT_EQ(LevelWrites(), c.writes);
    EXPECT_EQ(DeviceLevels(), c.after);
    EXPECT_EQ(StoredLevels(), c.after);
    EXPECT_EQ(Shown("Alarms have been preset."), c.preset);
    EXPECT_EQ(Shown("In write protect mode"), c.refusal == 7) << "the device's reason of the refusal";
    EXPECT_EQ(Outcome(), c.outcome);
  }
}

TEST_F(OutputConfigurationMethods, AlarmTypeShownAndDeviceDescriptionRevision) {
  struct Case {
    Levels levels;
    const char* shown;
  };
  for (const Case& c :
       {Case{kNamur, "Alarm/Saturation Type: NAMUR"}, Case{kThornvale, "Alarm/Saturation Type: THORNVALE"},
        Case{Levels{21.5002f, 3.6f, 20.5f, 3.8f}, "Alarm/Saturation Type: OTHER"},
        Case{Levels{21.5f, 3.6f, 20.5f, 3.9f}, "Alarm/Saturation Type: OTHER"}}) {
    SCOPED_TRACE(c.shown);
    Fresh(c.levels);
    Start("\n");
    Run("METHOD_show_alert_level");
    EXPECT_EQ(gui->Prompts().back(), c.shown);
  }
  Start("\n");
  Run("METHOD_show_dd_rev");
  EXPECT_EQ(gui->Prompts().back(), "Device Driver Revision: 2");
}

TEST_F(OutputConfigurationMethods, SensorSimulationHoldsTheValueUntilTheReturnToNormal) {
  struct Case {
    const char* method;
    std::uint8_t code;
    const char* atPrompt;  // the answer at the simulation prompt
    MethodOutcome outcome;
  };
  for (const Case& c : {Case{"METHOD_sensor_1_temperature", 2, "", MethodOutcome::Completed},
                        Case{"METHOD_sensor_2_temperature", 3, "cancel", MethodOutcome::Cancelled}}) {
    SCOPED_TRACE(c.method);
    device = std::make_shared<SimulatedQ480>();
    // Warning, the value, the simulation prompt, the return's closing note.
    Start(std::string("\n123.5\n") + c.atPrompt + "\n\n");
    bool simulated = false;
    gui->OnShow = [&](const MethodConsoleContainer::Shown& shown) {
      if (shown.prompt.find("fixed at simulated value: 123.50") == std::string::npos) return;
      const auto& fixed = device->State().configuration.fixedVariables[c.code];
      ASSERT_TRUE(fixed.has_value());
      EXPECT_FLOAT_EQ(fixed->value, 123.5f);
      EXPECT_EQ(fixed->status, 0xB0) << "manual/fixed, constant";
      simulated = true;
    };
    Run(c.method);
    EXPECT_TRUE(simulated);
    EXPECT_FALSE(device->State().configuration.fixedVariables[c.code].has_value());
    EXPECT_TRUE(Shown("Note - Loop may be returned to automatic control."));
    EXPECT_EQ(Outcome(), c.outcome);
  }
}

TEST_F(OutputConfigurationMethods, SensorSimulationRefusedOrNeverReturnedTellsTheUser) {
  // Write protected: the device refuses the value, nothing is simulated.
  device->State().configuration.writeProtect = 1;
  Start("\n50\n\n\n");
  Run("METHOD_sensor_1_temperature");
  EXPECT_TRUE(Shown("In write protect mode"));
  EXPECT_FALSE(device->State().configuration.fixedVariables[2].has_value());
  EXPECT_EQ(Outcome(), MethodOutcome::Refused);

  // The device keeps refusing the return: the return gives up after ten sends and says so.
  device = std::make_shared<SimulatedQ480>();
  Start("\n50\n\n");
  gui->OnShow = [this](const MethodConsoleContainer::Shown& shown) {
    if (shown.prompt.find("fixed at simulated value") != std::string::npos) {
      device->InjectFault(SimFault::RefusalOn(79, 32).Always());
    }
  };
  Run("METHOD_sensor_1_temperature");
  EXPECT_EQ(CountShown("Busy"), 10);
  EXPECT_TRUE(Shown("It may still simulate the Sensor 1 Temperature."));
  EXPECT_FALSE(Shown("Note - Loop may be returned to automatic control."));
}

// The simulation ends through the return to normal, which reads the simulated sensor back into all
// four slots of command 33; each level method writes once and sums up what it sent.
TEST_F(OutputConfigurationMethods, MainPathsShowAndSendWhatEachStepSays) {
  ExpectMainPaths({
      // PV Sensor 2, SV Sensor 1, TV Average, QV Not Used.
      {"METHOD_variable_remapping",
       "\n1\n0\n3\n6\n\n\n",
       {kOutputChangeWarning, kSensor2TypeRead, kSensor1TypeRead, kSensor2TypeRead,
        "cmd 50:", "Select Primary Variable", "cmd 51: 03 03 01 00", "Waiting ...",
        "cmd 15:", "cmd 14:", "Select Second Variable", "cmd 51: 03 02 01 00", "Select Third Variable",
        "cmd 51: 03 02 04 00", "Select Fourth Variable", "cmd 51: 03 02 04 FA", "cmd 50:",
        "Variable mapping:\r\n  PV is Sensor 2 Temp\r\n  SV is Sensor 1 Temp\r\n  TV is Average Temp\r\n  QV is Not "
        "Used",
        kReturnControl}},
      // THORNVALE over NAMUR: high alarm, low alarm, high saturation, low saturation in one write.
      {"configure_alarm_and_saturation_method",
       "\n1\n\n\n",
       {kLoopWarning,
        "cmd 189:", "Select alarm and saturation settings:", "cmd 155: 41 AE 00 00 40 70 00 00 41 A4 00 00 40 79 99 9A",
        "Current Alarm/Saturation Type: THORNVALE\r\n\r\nAlarm/Saturation levels sent:\r\nHigh Alarm:\t\t21.75 "
        "mA\r\nHigh Saturation:\t\t20.50 mA\r\nLow Saturation:\t\t3.90 mA\r\nLow Alarm:\t\t3.75 mA",
        kLoopNote}},
      {"METHOD_preset_alarms",
       "\n1\n\n\n\n",
       {kSensor2TypeRead, kSensor1TypeRead, "cmd 15:", kOutputChangeWarning, "cmd 189:", "Alarm type?",
        "Preset NAMUR (NE 43) alarms:\r\nLo Alm 3.60\r\nHi Alm 21.50\r\nLo Sat 3.80\r\nHi Sat 20.50",
        "cmd 155: 41 AC 00 00 40 66 66 66 41 A4 00 00 40 73 33 33", "Alarms have been preset.", kReturnControl}},
      // Sensor 1 at 123.5 degC, manual/fixed and constant (B0); the return writes the normal mode with
      // the unit, value and status the database holds, read from the device no more.
      {"METHOD_sensor_1_temperature",
       "\n123.5\n\n\n",
       {kLoopWarning, kSensor2TypeRead, kSensor1TypeRead, "cmd 9: 02 00 00 00",
        "Enter the fixed (simulate) value for Sensor 1 Temperature:", "cmd 79: 02 01 20 42 F7 00 00 B0",
        "Sensor 1 Temperature fixed at simulated value: 123.50 degC\r\n\r\nSelect Next to end the simulation and "
        "return device to normal operation.",
        "cmd 15:", "cmd 79: 02 00 20 42 F7 00 00 B0", "cmd 33: 02 02 02 02", kLoopNote}},
      {"METHOD_sensor_2_temperature",
       "\n-12.25\n\n\n",
       {kLoopWarning, kSensor2TypeRead, "cmd 9: 03 00 00 00",
        "Enter the fixed (simulate) value for Sensor 2 Temperature:", "cmd 79: 03 01 20 C1 44 00 00 B0",
        "Sensor 2 Temperature fixed at simulated value: -12.25 degC\r\n\r\nSelect Next to end the simulation and "
        "return device to normal operation.",
        kSensor1TypeRead, "cmd 15:", "cmd 79: 03 00 20 C1 44 00 00 B0", "cmd 33: 03 03 03 03", kLoopNote}},
      // From 7 to 5: the typed message goes out with command 17, the revision is read back with command 0.
      {"METHOD_change_hart_rev_basic",
       "\n\n\n\nHART5\n\n",
       {"Warning - Loop should be removed from automatic control.\r\nThis may affect device output.",
        "This device is currently configured to communicate in HART Universal\r\nRevision 7.\r\n\r\nContinuing will "
        "change the configuration of this device to communicate in\r\nHART Universal Revision 5.",
        "Warning - Verify that your systems are prepared to support HART Universal Revision 5 devices.\r\n1. Refer "
        "to system documentation to determine compatibility with HART 5 communication.\r\n2. Verify that the HART 5 "
        "Device Driver is installed.",
        "Reference product and system documentation for more information.\r\n\r\nContinuing will change the "
        "configuration of this device to communicate in\r\nHART Universal Revision 5. During this process, "
        "intermittent communication may occur.",
        "cmd 12:", "Enter 'HART5' to switch from HART7 mode to HART5 mode:",
        "cmd 17: 20 14 94 D6 08 20 82 08 20 82 08 20 82 08 20 82 08 20 82 08 20 82 08 20", "cmd 0:",
        "Confirm that this device is now configured to communicate in HART Universal Revision 5.\r\n\r\nWarning - "
        "You may experience communication issues between the system and transmitter due to the transmitter HART "
        "revision change. Restart the asset management system to access HART 5 functionality and proper HART "
        "communications."}},
  });
}

class HartRevisionChange : public OutputConfigurationMethods {
protected:
  std::uint8_t Revision() const { return device->State().identity.universalRevision; }
  // Command 17 answers as it should but leaves the revision as it was.
  void KeepRevision() {
    const SimCommandRow original = *device->Commands().Find(17);
    SimCommandRow stubborn = original;
    stubborn.handler = [original](SimCommandContext& c) {
      const auto revision = c.state.identity.universalRevision;
      auto result = original.handler(c);
      c.state.identity.universalRevision = revision;
      return result;
    };
    device->Commands().Add(stubborn);
  }
};

// The DTM connects to revision 7 only: the switch to 5 and back runs in one session, the way back
// with a wrong text first.
TEST_F(HartRevisionChange, TheTypedMessageSwitchesTheRevisionAndIsReadBack) {
  Start(
      "\n\n\n\nHART5\n\n"
      "\n\n\n\nHART5\n0\nHART7\n\n");
  Run("METHOD_change_hart_rev_basic");
  EXPECT_EQ(Revision(), 5);
  EXPECT_TRUE(Shown("Confirm that this device is now configured to communicate in HART Universal Revision 5."));
  EXPECT_EQ(Outcome(), MethodOutcome::Completed);

  Run("METHOD_change_hart_rev_basic");
  EXPECT_TRUE(Shown("Enter 'HART7' to switch from HART5 mode to HART7 mode:"));
  EXPECT_TRUE(Shown("The text must be 'HART7'."));
  EXPECT_EQ(Revision(), 7);
  EXPECT_TRUE(Shown("Confirm that this device is now configured to communicate in HART Universal Revision 7."));
  EXPECT_EQ(Outcome(), MethodOutcome::Completed);
  EXPECT_EQ(device->CommandCount(17), 2u) << "the wrong text is not written";
}

TEST_F(HartRevisionChange, DecliningToTypeTheTextAgainEndsAtTheUsersChoice) {
  // The wrong text, then "No - Abort method".
  Start("\n\n\n\nHART7\n1\n\n\n");
  Run("METHOD_change_hart_rev_basic");
  EXPECT_TRUE(Shown("The text must be 'HART5'."));
  EXPECT_EQ(Revision(), 7);
  EXPECT_EQ(device->CommandCount(17), 0u);
  EXPECT_EQ(Outcome(), MethodOutcome::EndedByChoice);
}

TEST_F(HartRevisionChange, RefusedOrUnchangedRevisionsEndWithTheLoopNote) {
  struct Case {
    const char* what;
    std::uint8_t before;
    int refusal;
    bool keep;
    const char* script;
    const char* shown;
  };
  const Case cases[] = {
      {"refused", 7, 7, false, "\n\n\n\nHART5\n\n\n", "In write protect mode"},
      {"not switched", 7, 0, true, "\n\n\n\nHART5\n\n\n", "the change is not confirmed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    device = std::make_shared<SimulatedQ480>();
    device->State().identity.universalRevision = c.before;
    if (c.refusal != 0) device->InjectFault(SimFault::RefusalOn(17, c.refusal));
    if (c.keep) KeepRevision();
    Start(c.script);
    Run("METHOD_change_hart_rev_basic");
    EXPECT_EQ(Revision(), c.before);
    EXPECT_TRUE(Shown(c.shown));
    EXPECT_TRUE(Shown("NOTE-Loop may be returned to automatic control"));
    EXPECT_EQ(Outcome(), MethodOutcome::Refused);
  }
}

}  // namespace
}  // namespace qv
