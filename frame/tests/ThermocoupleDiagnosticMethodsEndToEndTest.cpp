// The thermocouple diagnostic methods run end to end against the simulated transmitter: set-up
// of one sensor, the baseline reset of each sensor, refusals and cancels.

#include "frame/tests/MethodCaseFixture.h"

namespace qv {
namespace {

class ThermocoupleDiagnosticMethods : public MethodCaseEndToEnd {
protected:
  SimSensorSetup& Sensor(int number) {
    return device->State().configuration.sensors[static_cast<std::size_t>(number - 1)];
  }
  void MakeThermocouples() {
    Sensor(1).type = 132;
    Sensor(2).type = 132;
  }
  // Command 208 starts a learning phase that outlasts the method's wait.
  void LearnForever() {
    const SimCommandRow original = *device->Commands().Find(208);
    SimCommandRow endless = original;
    endless.handler = [this, original](SimCommandContext& c) {
      auto result = original.handler(c);
      for (auto& sensor : device->State().configuration.sensors) sensor.resistanceLearningReads = 100;
      return result;
    };
    device->Commands().Add(endless);
  }
};

TEST_F(ThermocoupleDiagnosticMethods, SetUpEnablesSetsTheTriggerAndLearnsANewBaseline) {
  MakeThermocouples();
  Sensor(2).loopResistance = 20.0f;
  // Sensor 2, Enable, change the trigger: code 3, the summary, reset the baseline: Yes, the result,
  // then Exit at the sensor choice.
  Start("1\n0\n0\n3\n\n0\n\n2\n");
  Run("METHOD_configure_thermocouple");
  EXPECT_EQ(Sensor(2).resistanceMode, 1);
  EXPECT_EQ(Sensor(2).resistanceTriggerCode, 3);
  EXPECT_FLOAT_EQ(Sensor(2).resistanceBaseline, 20.0f);
  EXPECT_EQ(Sensor(1).resistanceMode, 0) << "the other sensor is left alone";
  EXPECT_EQ(device->CommandCount(208), 1u);
  EXPECT_EQ(CountShown("Calculating the Baseline Resistance value."), 4) << "three reads learning, then detecting";
  EXPECT_TRUE(Shown("The Baseline Value for Sensor 2 is 20.000 Ohms."));
  EXPECT_TRUE(Shown("The Trigger Level for Sensor 2 is 60.000 Ohms."));
  EXPECT_EQ(CountShown("Please select the sensor"), 2);
  EXPECT_EQ(LastMethodOutcome(*session), MethodOutcome::Completed);
}

TEST_F(ThermocoupleDiagnosticMethods, SetUpDisablesOrRefusesASensorItCannotWatch) {
  struct Case {
    const char* name;
    bool thermocouple;
    const char* script;
    std::optional<SimFault> fault;
    std::uint8_t writeProtect;
    const char* shown;
    bool disabledTold;
    std::uint8_t mode;  // sensor 1 afterwards
    MethodOutcome outcome;
  } cases[] = {
      {"disabled", true, "0\n1\n\n", std::nullopt, 0, "Please choose to Enable or Disable", true, 0,
       MethodOutcome::Completed},
      {"disable refused", true, "0\n1\n\n\n", SimFault::RefusalOn(205, 7), 0, "write protect", false, 1,
       MethodOutcome::Refused},
      {"not a thermocouple", false, "0\n\n", std::nullopt, 0, "is not configured as a thermocouple", false, 0,
       MethodOutcome::NotApplicable},
      {"write protected", true, "\n", std::nullopt, 1, "Write Protection is enabled", false, 1,
       MethodOutcome::CannotRunAsSetUp},
      {"cancelled at the trigger question", true, "0\n0\ncancel\n", std::nullopt, 0, "change the Trigger Level", false,
       1, MethodOutcome::Cancelled},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewCase();
    if (c.thermocouple) MakeThermocouples();
    Sensor(1).resistanceMode = 1;
    Sensor(1).resistanceTriggerCode = 3;
    device->State().configuration.writeProtect = c.writeProtect;
    Start(c.script);
    if (c.fault) device->InjectFault(*c.fault);
    Run("METHOD_configure_thermocouple");
    EXPECT_TRUE(Shown(c.shown));
    EXPECT_EQ(Shown("The Thermocouple Diagnostic for Sensor 1 has been Disabled."), c.disabledTold);
    EXPECT_EQ(Sensor(1).resistanceMode, c.mode);
    if (c.mode == 0) {
      EXPECT_EQ(Sensor(1).resistanceTriggerCode, 1) << "back on the fixed trigger";
    }
    EXPECT_EQ(device->CommandCount(208), 0u);
    EXPECT_EQ(LastMethodOutcome(*session), c.outcome);
  }
}

// Every thermocouple type, 129 to 143, is offered the diagnostic; millivolts (128) and an RTD are not.
TEST_F(ThermocoupleDiagnosticMethods, SetUpOffersTheDiagnosticToEveryThermocoupleType) {
  for (std::uint8_t type = 128; type <= 144; ++type) {
    const bool thermocouple = type >= 129 && type <= 143;
    SCOPED_TRACE(static_cast<int>(type));
    NewCase();
    Sensor(1).type = type == 144 ? 1 : type;  // an RTD after the last thermocouple
    // Sensor 1, then Disable and its note, or the note that it is no thermocouple.
    Start(thermocouple ? "0\n1\n\n" : "0\n\n");
    Run("METHOD_configure_thermocouple");
    EXPECT_EQ(Shown("Please choose to Enable or Disable"), thermocouple);
    EXPECT_EQ(Shown("is not configured as a thermocouple"), !thermocouple);
    EXPECT_EQ(LastMethodOutcome(*session), thermocouple ? MethodOutcome::Completed : MethodOutcome::NotApplicable);
  }
}

TEST_F(ThermocoupleDiagnosticMethods, ResetBaselineOfEachSensor) {
  struct Case {
    const char* method;
    int sensor;
    std::uint8_t mode;
    bool learnsForever;
    unsigned rebaselines;
    const char* shown;
    MethodOutcome outcome;
  } cases[] = {
      {"METHOD_reset_baseline_resistance1", 1, 1, false, 1, "The new Baseline Value for Sensor 1 is 20.000 Ohms.",
       MethodOutcome::Completed},
      {"METHOD_reset_baseline_resistance2", 2, 1, false, 1, "The new Baseline Value for Sensor 2 is 20.000 Ohms.",
       MethodOutcome::Completed},
      {"METHOD_reset_baseline_resistance2", 2, 0, false, 0, "Sensor 2 is not enabled", MethodOutcome::CannotRunAsSetUp},
      {"METHOD_reset_baseline_resistance1", 1, 1, true, 1, "could not be calculated", MethodOutcome::Refused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.method) + (c.learnsForever ? " learning forever" : ""));
    NewCase();
    MakeThermocouples();
    Sensor(c.sensor).resistanceMode = c.mode;
    Sensor(c.sensor).loopResistance = 20.0f;
    if (c.learnsForever) LearnForever();
    Start("\n\n\n\n");
    const auto start = loop->Now();
    Run(c.method);
    EXPECT_EQ(device->CommandCount(208), c.rebaselines);
    EXPECT_TRUE(Shown(c.shown));
    EXPECT_EQ(LastMethodOutcome(*session), c.outcome);
    if (c.learnsForever) {
      EXPECT_EQ(CountShown("Calculating the Baseline Resistance value."), 12);
      EXPECT_GE(loop->Now() - start, 24000) << "twelve 2-second waits";
    }
  }
}

TEST_F(ThermocoupleDiagnosticMethods, ResetCancelledBeforeAnyCommand) {
  MakeThermocouples();
  Sensor(1).resistanceMode = 1;
  Start("\n\ncancel\n");
  const auto reads = device->CommandCount(207);
  Run("METHOD_reset_baseline_resistance1");
  EXPECT_EQ(device->CommandCount(207), reads);
  EXPECT_EQ(device->CommandCount(208), 0u);
  EXPECT_EQ(LastMethodOutcome(*session), MethodOutcome::Cancelled);
}

// A trigger level kept as it is: the write changes no value of the device, so nothing in the
// database changes between the refresh its mode's echo sets off and the read of the resistance
// status (on the loop's clock every exchange takes as long, so even the exchange times stay the
// same). The status is computed before its reply is taken, and the summary follows.
TEST_F(ThermocoupleDiagnosticMethods, TriggerLevelKeptShowsTheSummary) {
  for (const int sensor : {1, 2}) {
    SCOPED_TRACE(sensor);
    NewCase();
    Sensor(sensor).type = 132;
    Sensor(sensor).connection = 1;
    // The sensor, Enable, Yes, the level kept, the summary, "No" at the baseline, Exit.
    Start(std::to_string(sensor - 1) + "\n0\n0\n\n\n1\n2\n");
    Run("METHOD_configure_thermocouple");
    EXPECT_TRUE(Shown("The Trigger Level for Sensor " + std::to_string(sensor) + " is 5000.000 Ohms."))
        << console.str();
    EXPECT_EQ(Sensor(sensor).resistanceMode, 1);
    EXPECT_EQ(Sensor(sensor).resistanceTriggerCode, 1);
    EXPECT_EQ(Outcome(), MethodOutcome::Completed);
  }
}

// Sensor 2 is switched on only after the user chose Enable, its trigger level written and read
// back before the summary; the new baseline is learnt (command 208), polled every 2 seconds until
// the device no longer learns, and summed up before the sensor choice comes again.
TEST_F(ThermocoupleDiagnosticMethods, SetUpMainPath) {
  const char* sensorChoice = "Please select the sensor for which Thermocouple Diagnostic will be configured:";
  std::vector<std::string> transcript = {
      kSensor2TypeRead,
      kSensor1TypeRead,
      "cmd 15:",
      "cmd 76:",
      sensorChoice,
      "cmd 9: 03 00 00 00",
      "cmd 140: 01",
      "Please choose to Enable or Disable Thermocouple Diagnostic for Sensor 2.",
      "cmd 206: 01",
      "cmd 205: 01 01 01",
      "Would you like to change the Trigger Level of Sensor 2?",
      "Select the Trigger Level for Sensor 2. This will be the resistance at which a Maintenance Alert is generated.",
      "cmd 205: 01 01 03",
      "cmd 206: 01",
      "cmd 207: 01",
      "The Trigger Level for Sensor 2 is 37.500 Ohms.\r\nThe Baseline Value for Sensor 2 is 12.500 Ohms.\r\nThe "
      "real-time Sensor 2 Resistance Value is 20.000 Ohms.",
      "The Baseline Resistance is the current resistance of the thermocouple loop, which includes the thermocouple, "
      "the sensor wiring, and any sensor terminations. It is recommended that you perform this method upon device "
      "installation, or thermocouple sensor or wiring replacement.\r\nWould you like to reset the Baseline "
      "Resistance Value for Sensor 2?",
      "cmd 208: 01"};
  // Three reads while the device learns, a fourth once it detects.
  for (int poll = 0; poll < 4; ++poll) {
    transcript.insert(transcript.end(), {"Calculating the Baseline Resistance value. This may take several seconds.",
                                         "cmd 207: 01", "Waiting ..."});
  }
  transcript.insert(transcript.end(), {"cmd 206: 01", "cmd 207: 01",
                                       "The Trigger Level for Sensor 2 is 60.000 Ohms.\r\nThe Baseline Value for "
                                       "Sensor 2 is 20.000 Ohms.\r\nThe real-time Sensor 2 Resistance Value is "
                                       "20.000 Ohms.",
                                       sensorChoice});
  ExpectMainPaths({{"METHOD_configure_thermocouple", "1\n0\n0\n3\n\n0\n\n2\n", transcript, [](SimDeviceState& state) {
                      for (auto& sensor : state.configuration.sensors) sensor.type = 132;
                      state.configuration.sensors[1].loopResistance = 20.0f;
                    }}});
}

}  // namespace
}  // namespace qv
