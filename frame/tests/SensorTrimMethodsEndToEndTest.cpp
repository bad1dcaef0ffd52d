// The sensor input trim runs end to end against the simulated transmitter.

#include <limits>

#include "frame/tests/AnswerScript.h"
#include "frame/tests/MethodCaseFixture.h"
#include "platform/hart/HartCodes.h"

namespace qv {

using SensorTrim = MethodCaseEndToEnd;

namespace {

// The runs count this notice as well as look for it: one is expected after a completed trim, and
// none when a run ends before the factory-trim method has been registered.
constexpr const char* kLoopReminder = "Warning - Return control loop to automatic control.";
// Only a part of the prompt. The main path below shows it whole, with "Exiting Sensor Trim: " in
// front, so the question has to be searched for inside a prompt and not compared with it.
constexpr const char* kCalibratorQuestion = "Should Active Calibrator be Disabled?";

// Sensor 1, the loop warning, the calibrator switched on, the two notes on sensor 2 and the trim
// units kept; the trim points' choice follows.
constexpr const char* kOpening = "0\n\n0\n\n\n\n";
// The reference prompt and the value entered.
std::string Reference(float value) { return "\n" + std::to_string(value) + "\n"; }
// The calibrator question answered "Disable", then the loop notice.
constexpr const char* kEnd = "0\n\n";

}  // namespace

TEST_F(SensorTrim, BothPointsTrimmedVerifiedAndTheCalibratorQuestionAtTheEnd) {
  // Read before Start, because the references are written into the script as text. They lie one
  // degree to each side of the reading, so a lower and an upper value stored in each other's place
  // would show.
  const float reading = static_cast<float>(device->State().Sensor1());
  Start(std::string(kOpening) + "2\n" + Reference(reading - 1.0f) + Reference(reading + 1.0f) + kEnd);
  // The counts and the clock are taken between Start and Run, so the differences below hold only
  // what the method itself sends and waits.
  const auto polls = device->CommandCount(48);
  const auto reads = device->CommandCount(33);
  const auto start = loop->Now();
  Run("METHOD_sensor_input_trim");
  const auto& sensor = device->State().configuration.sensors[0];
  EXPECT_EQ(sensor.calibrationMode, 1) << "the sensor stays on its user trim";
  // The reference travels as decimal text with six places and then as a four-byte float, so it is
  // compared within a tolerance and not for equality.
  EXPECT_NEAR(sensor.lowerTrimValue, reading - 1.0f, 1e-3);
  EXPECT_NEAR(sensor.upperTrimValue, reading + 1.0f, 1e-3);
  EXPECT_EQ(device->CommandCount(144), 1u);
  EXPECT_EQ(device->CommandCount(143), 1u);
  EXPECT_EQ(device->CommandCount(48) - polls, 1u + 2u * 3u)
      << "the start's status, then two passes in progress and a third done per point";
  EXPECT_EQ(device->CommandCount(33) - reads, 2u * 3u * 5u) << "five readings a pass";
  EXPECT_EQ(CountShown("Verifying Trim"), 6);
  EXPECT_TRUE(Shown("Snsr 1 is "));
  EXPECT_TRUE(Shown("Sensor 2 is also configured.  This will affect use of active calibrator with sensor 1."));
  // For each point, 30 seconds after the trim command and 5 seconds in each of three passes make
  // 45 seconds; two points make 90, or 90000 on a clock that counts milliseconds.
  EXPECT_GE(loop->Now() - start, 2 * (30 + 3 * (2 + 3)) * 1000) << "the waits run on the loop's clock";
  EXPECT_EQ(CountShown(kCalibratorQuestion), 1);
  EXPECT_EQ(device->State().configuration.calibratorMode, 0) << "switched off at the user's answer";
  EXPECT_EQ(CountShown(kLoopReminder), 1);
  EXPECT_EQ(Outcome(), MethodOutcome::Completed);
}

// With the calibrator answered "1" (off), the method has nothing to switch back: command 181 is
// not sent and the closing question is left out, while the loop notice still comes. Each row trims
// one point of sensor 2 and checks that the other point's command stays unsent.
TEST_F(SensorTrim, OnePointAndTheCalibratorLeftAlone) {
  struct Case {
    const char* name;
    const char* choice;  // the trim points
    bool upper;
    const char* note;
    // Also typed into the script as a number, so the ohms row answers the units prompt with "37".
    std::uint8_t units;  // the trim units chosen
  } cases[] = {
      {"lower only", "0\n", false, "This might affect upper trim.", HartUnit::DegC},
      {"upper only", "1\n", true, "This should be done only if lower trim already has been performed.", HartUnit::DegC},
      {"lower only in ohms", "0\n", false, "This might affect upper trim.", 37},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row needs fresh command counts: the second expects no command 144 although the first
    // has just sent one.
    NewCase();
    const double reading = device->State().Sensor2();
    // The reading expressed in the row's units. The entered reference thus equals what the sensor
    // measures, and the trim value the device keeps in degC must come back to the reading even
    // when the user worked in ohms.
    const auto reference = static_cast<float>(SimDeviceState::ToUnits(reading, c.units));
    // Sensor 2, the warning, the calibrator off, the units, the note, the point, the loop notice.
    Start("1\n\n1\n" + std::to_string(c.units) + "\n" + c.choice + "\n" + Reference(reference) + "\n");
    Run("METHOD_sensor_input_trim");
    const auto& sensor = device->State().configuration.sensors[1];
    EXPECT_EQ(device->CommandCount(c.upper ? 143 : 144), 1u);
    EXPECT_EQ(device->CommandCount(c.upper ? 144 : 143), 0u);
    EXPECT_EQ(sensor.trimUnits, c.units);
    EXPECT_NEAR(c.upper ? sensor.upperTrimValue : sensor.lowerTrimValue, reading, 1e-3) << "kept in degC";
    EXPECT_EQ(sensor.calibrationMode, 1);
    EXPECT_EQ(device->State().configuration.sensors[0].calibrationMode, 0) << "sensor 1 untouched";
    EXPECT_TRUE(Shown(c.note));
    EXPECT_TRUE(Shown("Snsr 2 is "));
    EXPECT_EQ(device->CommandCount(181), 0u);
    EXPECT_FALSE(Shown(kCalibratorQuestion));
    EXPECT_EQ(CountShown(kLoopReminder), 1);
    EXPECT_EQ(Outcome(), MethodOutcome::Completed);
  }
}

// Each row meets a condition that must stop the method before it reads the calibrator mode with
// command 180 or puts the sensor on user trim with command 145. As nothing was changed, neither a
// clean-up question nor the loop notice is due.
TEST_F(SensorTrim, RefusedBeforeTheDeviceChanges) {
  struct Case {
    const char* name;
    const char* script;
    std::uint8_t writeProtect;
    bool sensor2Unused;
    bool sensorFailed;
    const char* shown;
    MethodOutcome outcome;
  } cases[] = {
      {"write protected", "0\n\n", 1, false, false, "Write Protection is enabled", MethodOutcome::CannotRunAsSetUp},
      {"sensor not used", "1\n\n", 0, true, false, "Sensor type is 'Not Used'", MethodOutcome::CannotRunAsSetUp},
      {"device malfunction", "0\n\n\n\n\n", 0, false, true, "due to device malfunction", MethodOutcome::Refused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewCase();
    // Taken after NewCase, so that the reference belongs to the device this row runs against.
    auto& config = device->State().configuration;
    config.writeProtect = c.writeProtect;
    // 250 is the type code that the method reports as 'Not Used'. The row's script picks sensor 2,
    // whose index is 1.
    if (c.sensor2Unused) config.sensors[1].type = 250;
    device->State().process.sensor1Failed = c.sensorFailed;
    Start(c.script);
    Run("METHOD_sensor_input_trim");
    EXPECT_TRUE(Shown(c.shown));
    // Only the malfunction row goes on to show the details of the sensor; the other two end at
    // their message.
    if (c.sensorFailed) {
      EXPECT_TRUE(Shown("Sensor Summary"));
    }
    EXPECT_EQ(device->CommandCount(180), 0u) << "stopped before the calibrator";
    EXPECT_EQ(device->CommandCount(145), 0u);
    EXPECT_FALSE(Shown(kLoopReminder));
    EXPECT_EQ(Outcome(), c.outcome);
  }
}

// Every end before the completion leaves the device safe: the calibrator off when asked, the sensor
// back on factory trim once it was put on user trim, and the loop notice of the factory-trim method.
TEST_F(SensorTrim, EndedEarlyLeavesTheDeviceSafe) {
  // One reading serves all the rows, since the table's scripts are built from it before the first
  // NewCase.
  const float reading = static_cast<float>(device->State().Sensor1());
  struct Case {
    const char* name;
    // Holds its own text, unlike the pointers in the tables above: the rows join their scripts at
    // run time, and a pointer into such a temporary would dangle once the table is built.
    std::string script;
    std::optional<SimFault> fault;
    bool overflow;
    // True from the row refused at command 145 onwards as well as for the later ends, so the
    // registration does not depend on the device having accepted user trim. The first two rows end
    // before that step.
    bool factoryTrimRan;  // its abort method was registered when the run ended
    const char* shown;
    MethodOutcome outcome;
    bool calibratorOn = false;  // before the run
  } cases[] = {
      {"cancelled at the calibrator already on", std::string("0\n\ncancel\n") + kEnd, std::nullopt, false, false,
       "Active Calibrator is already enabled.", MethodOutcome::Cancelled, true},
      {"cancelled at the trim units", std::string("0\n\n0\n\n\ncancel\n") + kEnd, std::nullopt, false, false,
       "Select Trim Units:", MethodOutcome::Cancelled},
      {"cancelled at the reference value", std::string(kOpening) + "2\n\ncancel\n" + kEnd, std::nullopt, false, true,
       "Enter Lower trim ref input value:", MethodOutcome::Cancelled},
      {"excessive correction, no retry", std::string(kOpening) + "0\n\n" + Reference(reading + 50.0f) + "\n1\n" + kEnd,
       std::nullopt, false, true, "Excessive Correction Sensor 1", MethodOutcome::EndedByChoiceAfterRefusal},
      {"trim refused, no retry", std::string(kOpening) + "1\n\n" + Reference(reading) + "\n1\n" + kEnd,
       SimFault::RefusalOn(143, 3), false, true, "Value was too high", MethodOutcome::EndedByChoiceAfterRefusal},
      {"calibration mode refused", std::string(kOpening) + "\n" + kEnd, SimFault::RefusalOn(145, 7), false, true,
       "write protect", MethodOutcome::Refused},
      {"read-back overflows", std::string(kOpening) + "0\n\n" + Reference(reading) + "\n" + kEnd, std::nullopt, true,
       true, "Calculation error", MethodOutcome::Failed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewCase();
    // With the calibrator on beforehand, the first row shows that the closing question also covers
    // a calibrator this run did not switch on itself.
    device->State().configuration.calibratorMode = c.calibratorOn ? 1 : 0;
    Start(c.script);
    // Injected after Start, so the fault is still unused when the method sends its command. In
    // these rows the second number is the response code: 3 on command 143 gives "Value was too
    // high", 7 on command 145 gives "write protect".
    if (c.fault) device->InjectFault(*c.fault);
    if (c.overflow) {
      // Variable 2 is the one command 33 asks for when sensor 1 is verified ("02 00 00 00" in the
      // main path). The value is finite and its status Good, so nothing in the reading itself
      // marks it as bad; the run has to fail on the arithmetic done with it.
      device->State().configuration.fixedVariables[2] =
          SimFixedVariable{32, std::numeric_limits<float>::max(), HartVariableStatus::Good};
    }
    Run("METHOD_sensor_input_trim");
    EXPECT_TRUE(Shown(c.shown));
    // Asked once however the run ended, and kEnd answers "0", which is why the calibrator is off
    // in every row.
    EXPECT_EQ(CountShown(kCalibratorQuestion), 1);
    EXPECT_EQ(device->State().configuration.calibratorMode, 0);
    EXPECT_EQ(device->State().configuration.sensors[0].calibrationMode, 0) << "back on factory trim";
    EXPECT_EQ(CountShown(kLoopReminder), c.factoryTrimRan ? 1 : 0) << "the factory-trim method's notice";
    EXPECT_EQ(Outcome(), c.outcome);
  }
}

TEST_F(SensorTrim, DeviceThatStopsAnsweringEndsTheRunAndNamesWhatMayRemain) {
  // Sensor 1 on user trim with the calibrator on when nothing answers any more.
  Start(testing::AnswerScript().Lines(kOpening).Answer("2").Acknowledge().Answer("20").Lines(kEnd).Acknowledge(10));
  // The prompt for the lower reference comes after commands 181 and 145 were answered, so the
  // calibrator is on and the sensor on user trim at that moment. A fault set any earlier would
  // leave less to clean up and less to name.
  gui->OnShow = [this](const MethodConsoleContainer::Shown& shown) {
    if (shown.prompt.find("Enter Lower trim ref input value:") != std::string::npos) {
      device->InjectFault(SimFault::NoAnswerOn(kEveryCommand).Always());
    }
  };
  Run("METHOD_sensor_input_trim");
  // The simulated device keeps both settings because the clean-up gets no answer either. The
  // method cannot know this, so it may only say what could still be in effect.
  EXPECT_EQ(device->State().configuration.calibratorMode, 1);
  EXPECT_EQ(device->State().configuration.sensors[0].calibrationMode, 1);
  EXPECT_TRUE(Shown("The device did not confirm that the active calibrator is off. It may still be on."));
  EXPECT_TRUE(Shown("The device did not confirm the factory trim of Sensor 1. Sensor 1 may still be on user trim."));
  EXPECT_EQ(Outcome(), MethodOutcome::DeviceLost);
}

TEST_F(SensorTrim, BusyCalibrationModeIsAskedAgainWithAPause) {
  const float reading = static_cast<float>(device->State().Sensor1());
  Start(std::string(kOpening) + "0\n\n" + Reference(reading) + kEnd);
  // Two busy answers are used up by the first two sends and the third is carried out, which gives
  // the three sends of command 145 expected below.
  device->InjectFault(SimFault::BusyOn(145).Times(2));
  const auto start = loop->Now();
  Run("METHOD_sensor_input_trim");
  EXPECT_EQ(device->CommandCount(145), 3u);
  EXPECT_GE(loop->Now() - start, 2 * 2000);
  EXPECT_EQ(device->State().configuration.sensors[0].calibrationMode, 1);
  EXPECT_EQ(Outcome(), MethodOutcome::Completed);
}

TEST_F(SensorTrim, DeviceStuckInTheTrimEndsAfterFourPasses) {
  // Keeps the lower trim, command 144, from being reported as done. A trim that does finish needs
  // three passes, so the fourth is the last one the method allows before it gives up.
  TrimNeverFinishes(144);
  const float reading = static_cast<float>(device->State().Sensor1());
  Start(std::string(kOpening) + "0\n\n" + Reference(reading) + "\n" + kEnd);
  const auto polls = device->CommandCount(48);
  Run("METHOD_sensor_input_trim");
  EXPECT_EQ(device->CommandCount(48) - polls, 1u + 4u) << "the start's status, then four passes";
  EXPECT_EQ(CountShown("Device stuck in lower trim."), 1);
  // Giving up takes the same way out as the other early ends: factory trim again, and the
  // calibrator off at the user's answer.
  EXPECT_EQ(device->State().configuration.sensors[0].calibrationMode, 0);
  EXPECT_EQ(device->State().configuration.calibratorMode, 0);
  EXPECT_EQ(Outcome(), MethodOutcome::Failed);
}

// Sensor 1, both points: the checks, the calibrator switched on, the notes on sensor 2, the user
// trim mode, then each point's trim command, its 30-second wait and three verification passes (five
// readings of command 33 and the status each) until the device is done; at the end the trim data
// read, the calibrator question and the loop reminder.
TEST_F(SensorTrim, BothPointsMainPath) {
  // The prompts and commands in the order they must appear. The first data byte is the sensor's
  // index, 00 for sensor 1, and 20 is the hexadecimal unit code 32, degC. The calibrator is
  // switched on before the trim units are asked for, and user trim is set before the trim points.
  std::vector<std::string> transcript = {
      "Select Sensor to trim:",
      kSensor2TypeRead,
      kSensor1TypeRead,
      "cmd 15:",
      "cmd 48:",
      kSensor1TypeRead,
      kOutputChangeWarning,
      "cmd 180:",
      "Select Active Calibrator mode:\r\n\r\nSelect 'Active Calibrator On' if using a calibration device. This is "
      "critical if the calibrator requires constant current for calibration. If using a sensor or a calibration "
      "device that can accept pulsed current, select 'Active Calibrator Off':",
      "cmd 181: 01",
      kSensor2TypeRead,
      "Sensor 2 is also configured.  This will affect use of active calibrator with sensor 1.",
      "Configuring sensor 2 as unused and not PV is recommended when you are trimming sensor 1 using active "
      "calibrator.",
      "cmd 146: 00",
      "Select Trim Units:",
      "cmd 142: 00 20",
      "cmd 145: 00 01",
      "Select Trim points"};
  // Appends one trim point: its own prompts and command, then eight lines for each reading given,
  // namely the message, five reads of command 33, the result and the status. Three readings give
  // 24 lines. It writes into the transcript by reference, so the calls must follow the order of
  // the run.
  const auto trimPoint = [&transcript](std::vector<std::string> point, std::initializer_list<const char*> readings) {
    transcript.insert(transcript.end(), point.begin(), point.end());
    for (const char* reading : readings) {
      transcript.push_back("Verifying Trim\r\nComplete...");
      transcript.insert(transcript.end(), 5, "cmd 33: 02 00 00 00");
      transcript.push_back(std::string("Snsr 1 is ") + reading + " degC");
      transcript.push_back("cmd 48:");
    }
  };
  // The trim command carries the sensor, the unit and the reference as a big-endian float: 41 A4
  // 00 00 is 16 x 1.28125 = 20.5.
  trimPoint({"Connect lower ref\r\ninput in the range:\r\n\r\n -200.00 to 850.00 degC",
             "Enter Lower trim ref input value:", "cmd 144: 00 20 41 A4 00 00", "Performing lower trim..."},
            {"21.50", "21.49", "21.50"});
  // 41 B4 00 00 is 16 x 1.40625 = 22.5. The prompts' wording and line breaks differ from those of
  // the lower point, so they are spelled out for each.
  trimPoint({"Connect high ref input in the range:\r\n\r\n -200.00 to 850.00 degC",
             "Enter high trim ref input value:", "cmd 143: 00 20 41 B4 00 00", "Performing upper trim..."},
            {"21.50", "21.50", "21.49"});
  // Command 181 with 00 stands after the question because it is the answer "0" in kEnd that
  // switches the calibrator off.
  transcript.insert(transcript.end(), {"cmd 142: 00 20", "Exiting Sensor Trim: Should Active Calibrator be Disabled?",
                                       "cmd 181: 00", kLoopReminder});
  // References 20.5 and 22.5 degC.
  const std::string script = std::string(kOpening) + "2\n" + "\n20.5\n" + "\n22.5\n" + kEnd;
  // The path holds a pointer into script, which therefore has to live until this call returns.
  ExpectMainPaths({{"METHOD_sensor_input_trim", script.c_str(), transcript}});
}

}  // namespace qv
