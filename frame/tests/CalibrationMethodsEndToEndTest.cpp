// The sensor calibration methods run end to end against the simulated transmitter.

#include "frame/tests/MethodCaseFixture.h"

namespace qv {
namespace {

using CalibrationMethods = MethodCaseEndToEnd;

constexpr const char* kLoopReminder = "Warning - Return control loop to automatic control.";

TEST_F(CalibrationMethods, RestoreFactoryTrimOfTheChosenSensor) {
  struct Case {
    const char* name;
    const char* script;  // sensor, warning, then the final reminder and what a refusal shows
    std::optional<SimFault> fault;
    std::uint8_t writeProtect;
    unsigned sends;     // of command 145
    int pauses;         // "reverting" messages
    std::uint8_t mode;  // sensor 2's calibration mode afterwards
    int reminders;
    MethodOutcome outcome;
    const char* interruptAt = nullptr;  // Ctrl-C while this message is shown
  } cases[] = {
      {"restored", "1\n\n\n", std::nullopt, 0, 1, 1, 0, 1, MethodOutcome::Completed},
      // Busy past the wrapper's five attempts, twice.
      {"busy twice", "1\n\n\n", SimFault::BusyOn(145).Times(10), 0, 11, 3, 0, 1, MethodOutcome::Completed},
      {"write protected", "1\n\n", std::nullopt, 1, 0, 0, 1, 0, MethodOutcome::CannotRunAsSetUp},
      {"refused", "1\n\n\n\n", SimFault::RefusalOn(145, 7), 0, 1, 1, 1, 1, MethodOutcome::Refused},
      {"warning cancelled", "1\ncancel\n", std::nullopt, 0, 0, 0, 1, 0, MethodOutcome::Cancelled},
      {"pause cancelled", "1\n\n\n", std::nullopt, 0, 0, 1, 1, 1, MethodOutcome::Cancelled,
       "Trim location reverting to factory..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewCase();
    auto& sensors = device->State().configuration.sensors;
    sensors[0].calibrationMode = 1;
    sensors[1].calibrationMode = 1;
    device->State().configuration.writeProtect = c.writeProtect;
    Start(c.script);
    if (c.interruptAt) InterruptAt(c.interruptAt);
    if (c.fault) device->InjectFault(*c.fault);
    Run("METHOD_sensor_trim_factory");
    EXPECT_EQ(device->CommandCount(145), c.sends);
    EXPECT_EQ(CountShown("Trim location reverting to factory..."), c.pauses);
    EXPECT_EQ(sensors[1].calibrationMode, c.mode);
    EXPECT_EQ(sensors[0].calibrationMode, 1) << "the other sensor keeps its user trim";
    EXPECT_EQ(CountShown(kLoopReminder), c.reminders);
    EXPECT_EQ(LastMethodOutcome(*session), c.outcome);
  }
}

// Warning, sensor 1, calibrator on, the note on sensor 2, trim units kept, then the trim choice.
constexpr const char* kCalibrateOpening = "\n0\n0\n\n\n";
// Opening and connect notes, the temperature, then the reference value.
std::string TrimEntry(const char* reference) { return std::string("\n\n\n") + reference + "\n"; }

TEST_F(CalibrationMethods, CalibrateBothPointsThenTheCalibratorGoesOff) {
  const float reading = static_cast<float>(device->State().Sensor1());
  const std::string lower = std::to_string(reading - 1.0f);
  const std::string upper = std::to_string(reading + 1.0f);
  // Lower and Upper Trim, each point then its completion note; Exit at the trim list and at the sensor list.
  Start(std::string(kCalibrateOpening) + "2\n" + TrimEntry(lower.c_str()) + "\n" + TrimEntry(upper.c_str()) +
        "\n3\n2\n");
  device->State().configuration.calibratorMode = 0;
  const auto polls = device->CommandCount(48);
  const auto start = loop->Now();
  Run("METHOD_Calibrate_Sensors");
  const auto& sensor = device->State().configuration.sensors[0];
  EXPECT_EQ(sensor.calibrationMode, 1);
  EXPECT_NEAR(sensor.lowerTrimValue, reading - 1.0f, 1e-3);
  EXPECT_NEAR(sensor.upperTrimValue, reading + 1.0f, 1e-3);
  EXPECT_EQ(device->CommandCount(144), 1u);
  EXPECT_EQ(device->CommandCount(143), 1u);
  EXPECT_EQ(device->CommandCount(48) - polls, 6u) << "two reads in progress, then done, for each point";
  EXPECT_TRUE(Shown("Performing lower trim... 100 percent complete."));
  EXPECT_TRUE(Shown("Performing upper trim...100 percent complete."));
  EXPECT_TRUE(Shown("Sensor 2 is also configured."));
  EXPECT_GE(loop->Now() - start, 2 * (10 + 2) * 2000) << "progress and the trim wait on the loop's clock";
  EXPECT_EQ(device->State().configuration.calibratorMode, 0) << "switched off at the end of the pass";
  EXPECT_FALSE(Shown(kLoopReminder)) << "no abort method ran";
  EXPECT_EQ(LastMethodOutcome(*session), MethodOutcome::Completed);
}

TEST_F(CalibrationMethods, CalibrationEndedEarlyLeavesTheCalibratorOffAndTheFactoryTrim) {
  struct Case {
    const char* name;
    std::string script;
    std::optional<SimFault> fault;
    bool stuck;
    const char* shown;
    MethodOutcome outcome;
    // The command of the refused step the run records (the one the user ended at, or the send whose
    // refusal ended the run); -1 none.
    std::int32_t refusedStep = -1;
  } cases[] = {
      {"excessive correction, no retry", std::string(kCalibrateOpening) + "0\n" + TrimEntry("500") + "\n1\n",
       std::nullopt, false, "Excessive Correction Sensor 1", MethodOutcome::EndedByChoiceAfterRefusal},
      {"reference refused, no retry", std::string(kCalibrateOpening) + "0\n" + TrimEntry("99999") + "\n1\n",
       std::nullopt, false, "Value was too high", MethodOutcome::EndedByChoiceAfterRefusal, 144},
      {"trim refused", std::string(kCalibrateOpening) + "0\n" + TrimEntry("21") + "\n", SimFault::RefusalOn(144, 7),
       false, "write protect", MethodOutcome::Refused, 144},
      {"device stuck", std::string(kCalibrateOpening) + "0\n" + TrimEntry("21") + "\n", std::nullopt, true,
       "Device stuck in lower trim.", MethodOutcome::Failed},
      {"cancelled at the temperature", std::string(kCalibrateOpening) + "0\n\n\ncancel\n", std::nullopt, false,
       "Temperature:", MethodOutcome::Cancelled},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewCase();
    if (c.stuck) TrimNeverFinishes(144);
    Start(c.script);
    if (c.fault) device->InjectFault(*c.fault);
    const auto start = loop->Now();
    Run("METHOD_Calibrate_Sensors");
    EXPECT_TRUE(Shown(c.shown));
    EXPECT_EQ(device->State().configuration.calibratorMode, 0);
    EXPECT_EQ(device->State().configuration.sensors[0].calibrationMode, 0) << "back on factory trim";
    EXPECT_TRUE(Shown(kLoopReminder));
    EXPECT_EQ(LastMethodOutcome(*session), c.outcome);
    // Kept across the abort methods' sends.
    EXPECT_EQ(LastMethodRefusedStep(*session).command, c.refusedStep);
    if (c.stuck) {
      EXPECT_GE(loop->Now() - start, 60000) << "a minute of polls 2 s apart";
      EXPECT_LE(device->CommandCount(48), 40u);
    }
  }
}

TEST_F(CalibrationMethods, BusyCalibrationModeIsAskedAgain) {
  Start(std::string(kCalibrateOpening) + "0\n\ncancel\n");
  device->InjectFault(SimFault::BusyOn(145).Times(2));
  Run("METHOD_Calibrate_Sensors");
  EXPECT_EQ(device->CommandCount(145), 3u + 1u) << "three for the trim, one of the abort method";
  EXPECT_EQ(device->State().configuration.sensors[0].calibrationMode, 0);
}

// Sensor 2 back on factory trim: the write-protect read before the warning, the notice before
// command 145 with sensor 2 and mode 0, then the loop reminder.
TEST_F(CalibrationMethods, RestoreFactoryTrimMainPath) {
  ExpectMainPaths({{"METHOD_sensor_trim_factory",
                    "1\n\n\n",
                    {"Select Sensor to Revert to Factory Trim:", kSensor2TypeRead, kSensor1TypeRead,
                     "cmd 15:", kOutputChangeWarning, "cmd 146: 01", "cmd 142: 01 20",
                     "Trim location reverting to factory...", "cmd 145: 01 00", kReturnControl},
                    [](SimDeviceState& state) {
                      for (auto& sensor : state.configuration.sensors) sensor.calibrationMode = 1;
                    }}});
}

}  // namespace
}  // namespace qv
