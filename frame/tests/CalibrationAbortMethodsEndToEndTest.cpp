// The abort methods of the sensor calibration run on their own against the simulated transmitter:
// the active calibrator off, a sensor back on its factory trim through "Busy" answers.

#include "frame/tests/AnswerScript.h"
#include "frame/tests/MethodCaseFixture.h"

namespace qv {
namespace {

using CalibrationAbortMethods = MethodCaseEndToEnd;

TEST_F(CalibrationAbortMethods, CalibratorOffSendsCommand181EvenWhenAlreadyOff) {
  for (const std::uint8_t before : {1, 0}) {
    SCOPED_TRACE(int(before));
    NewCase();
    device->State().configuration.calibratorMode = before;
    Start("\n");
    Run("Abort_turn_off_calibrator_method");
    EXPECT_EQ(device->State().configuration.calibratorMode, 0);
    EXPECT_EQ(device->CommandCount(181), 1u);
    EXPECT_TRUE(Shown("Warning - Return control loop to automatic control."));
    EXPECT_EQ(gui->Shows().front().title, "Abort Cal Off");
  }
}

TEST_F(CalibrationAbortMethods, SensorBackOnFactoryTrimAskedAgainWhileBusy) {
  constexpr const char* kUserTrimMayRemain = "may still be on user trim.";
  struct Case {
    const char* method;
    int sensor;
    SimFault fault;
    unsigned sends;         // of command 145 by the method, each followed by the 2-second notice
    unsigned wire;          // of command 145 on the wire: the wrapper tries a busy one five times
    std::uint8_t mode;      // calibration mode afterwards
    const char* shownText;  // a response text shown, or ""
    MethodOutcome outcome;
  } cases[] = {
      {"METHOD_abort_sensor_1_trim_factory", 0, SimFault::BusyOn(145).Times(0), 1, 1, 0, "", MethodOutcome::Completed},
      {"METHOD_abort_sensor_2_trim_factory", 1, SimFault::BusyOn(145).Times(15), 4, 16, 0, "",
       MethodOutcome::Completed},
      // Busy to the bound of 60 seconds: the sensor stays on user trim, and the run says so.
      {"METHOD_abort_sensor_1_trim_factory", 0, SimFault::BusyOn(145).Always(), 30, 150, 1, "Busy",
       MethodOutcome::Refused},
      {"METHOD_abort_sensor_2_trim_factory", 1, SimFault::RefusalOn(145, 7), 1, 1, 1, "write protect",
       MethodOutcome::Refused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " fault times " + std::to_string(c.fault.times));
    NewCase();
    auto& sensors = device->State().configuration.sensors;
    sensors[static_cast<std::size_t>(c.sensor)].calibrationMode = 1;
    sensors[static_cast<std::size_t>(1 - c.sensor)].calibrationMode = 1;
    Start(testing::AnswerScript().Acknowledge(40));
    if (c.fault.times != 0) device->InjectFault(c.fault);
    const auto start = loop->Now();
    const auto unitsReads = device->CommandCount(146);
    Run(c.method);
    EXPECT_EQ(device->CommandCount(145), c.wire);
    EXPECT_EQ(CountShown("Trim location reverting to factory..."), static_cast<int>(c.sends));
    EXPECT_EQ(loop->Now() - start, c.sends * 2000) << "a 2-second notice after every send";
    EXPECT_EQ(sensors[static_cast<std::size_t>(c.sensor)].calibrationMode, c.mode);
    EXPECT_EQ(sensors[static_cast<std::size_t>(1 - c.sensor)].calibrationMode, 1) << "the other sensor is kept";
    if (*c.shownText) {
      EXPECT_TRUE(Shown(c.shownText));
    }
    EXPECT_EQ(Shown(kUserTrimMayRemain), c.mode == 1);
    EXPECT_GE(device->CommandCount(146) - unitsReads, 1u) << "the trim units are read again in every case";
    EXPECT_TRUE(Shown("Warning - Return control loop to automatic control."));
    EXPECT_EQ(Outcome(), c.outcome);
  }
}

TEST_F(CalibrationAbortMethods, ADeviceThatStopsAnsweringIsNamedWithTheStateThatMayRemain) {
  struct Case {
    const char* method;
    const char* warning;
  } cases[] = {
      {"Abort_turn_off_calibrator_method", "It may still be on."},
      {"METHOD_abort_sensor_1_trim_factory", "Sensor 1 may still be on user trim."},
      {"METHOD_abort_sensor_2_trim_factory", "Sensor 2 may still be on user trim."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    NewCase();
    device->State().configuration.calibratorMode = 1;
    for (auto& sensor : device->State().configuration.sensors) sensor.calibrationMode = 1;
    Start(testing::AnswerScript().Acknowledge(10));
    device->InjectFault(SimFault::NoAnswerOn(kEveryCommand).Always());
    Run(c.method);
    EXPECT_TRUE(Shown(c.warning));
    EXPECT_EQ(Outcome(), MethodOutcome::DeviceLost);
    EXPECT_EQ(device->State().configuration.calibratorMode, 1);
  }
}

TEST_F(CalibrationAbortMethods, TrimAbortAsksBeforeTheCalibratorGoesOff) {
  struct Case {
    const char* answer;
    std::uint8_t calibrator;
    unsigned sends;
  } cases[] = {{"0", 0, 1}, {"Leave It On", 1, 0}, {"cancel", 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    NewCase();
    device->State().configuration.calibratorMode = 1;
    Start(std::string(c.answer) + "\n");
    Run("METHOD_abort_turn_off_calibrator");
    EXPECT_TRUE(Shown("Exiting Sensor Trim: Should Active Calibrator be Disabled?"));
    EXPECT_EQ(device->State().configuration.calibratorMode, c.calibrator);
    EXPECT_EQ(device->CommandCount(181), c.sends);
  }
}

// The calibrator goes off with command 181 (the kernel reads the mode before it writes); a sensor
// goes back on factory trim with command 145 before its notice, and its trim units are read again.
TEST_F(CalibrationAbortMethods, MainPathsSendTheirWriteThenCloseWithTheLoopReminder) {
  const auto calibratorOn = [](SimDeviceState& state) { state.configuration.calibratorMode = 1; };
  ExpectMainPaths({
      {"Abort_turn_off_calibrator_method", "\n", {"cmd 180:", "cmd 181: 00", kReturnControl}, calibratorOn},
      {"METHOD_abort_sensor_1_trim_factory",
       "\n\n",
       {kSensor2TypeRead, kSensor1TypeRead, "cmd 146: 00", "cmd 142: 00 20", "cmd 145: 00 00",
        "Trim location reverting to factory...", "cmd 146: 00", kReturnControl},
       [](SimDeviceState& state) { state.configuration.sensors[0].calibrationMode = 1; }},
      {"METHOD_abort_turn_off_calibrator",
       "0\n",
       {"Exiting Sensor Trim: Should Active Calibrator be Disabled?", "cmd 180:", "cmd 181: 00"},
       calibratorOn},
  });
}

}  // namespace
}  // namespace qv
