// Methods that put the device back when they end (the simulation off, the loop out of fixed current,
// the calibrator off), and those undo methods run on their own, against a device that stops
// answering or keeps refusing just when the undo is sent: the run names the state that may remain
// and never ends as a success.

#include <functional>

#include "frame/tests/AnswerScript.h"
#include "frame/tests/MethodCaseFixture.h"

namespace qv {
namespace {

using UnconfirmedUndo = MethodCaseEndToEnd;

constexpr const char* kStillSimulating1 = "It may still simulate the Sensor 1 Temperature.";
constexpr const char* kStillSimulating2 = "It may still simulate the Sensor 2 Temperature.";
constexpr const char* kStillFixed = "The loop may still be fixed.";
constexpr const char* kCalibratorMayBeOn = "It may still be on.";

TEST_F(UnconfirmedUndo, TheRunNamesWhatMayRemainAndDoesNotEndAsASuccess) {
  const auto simulating = [](std::size_t code) {
    return [code](const SimDeviceState& state) { return state.configuration.fixedVariables[code].has_value(); };
  };
  const auto fixed = [](const SimDeviceState& state) { return state.configuration.fixedLoopCurrent.has_value(); };
  const auto calibratorOn = [](const SimDeviceState& state) { return state.configuration.calibratorMode == 1; };
  const float reading = static_cast<float>(SimulatedQ480().State().Sensor1());
  // Sensor 1, the loop warning, the calibrator on, two notes, the trim units kept, both points, and
  // "Disable" at the calibrator question.
  const std::string sensorTrim = testing::AnswerScript()
                                     .Lines("0\n\n0\n\n\n\n2\n")
                                     .Acknowledge()
                                     .Answer(std::to_string(reading - 1.0f))
                                     .Acknowledge()
                                     .Answer(std::to_string(reading + 1.0f))
                                     .Answer("0")
                                     .Acknowledge(2);
  // Calibrate Sensors: the warning, no write protection question, sensor 1, the calibrator on, two
  // notes, both points, Exit at the trim list; the warning of the calibrator (refused), Exit at the
  // sensor list.
  const auto point = [](float reference) { return "\n\n\n" + std::to_string(reference) + "\n\n"; };
  const std::string calibration = "\n0\n0\n\n\n2\n" + point(reading - 1.0f) + point(reading + 1.0f) + "3\n\n2\n";
  const auto calibratorOff = [](SimDeviceState& state) { state.configuration.calibratorMode = 0; };
  struct Case {
    const char* method;
    std::string script;
    SimFault fault;
    const char* warning;
    MethodOutcome outcome;
    std::function<bool(const SimDeviceState&)> stateLeft;  // nullptr: nothing to keep
    std::function<void(SimDeviceState&)> setUp = nullptr;
  };
  const Case cases[] = {
      // Warning, the value, "Next" at the simulation: the second command 79 is the return.
      {"METHOD_sensor_1_temperature", "\n50\n\n\n", SimFault::NoAnswerOn(79).Always().From(2), kStillSimulating1,
       MethodOutcome::DeviceLost, simulating(2)},
      {"METHOD_sensor_2_temperature", "\n50\n\n\n", SimFault::RefusalOn(79, 32).Always().From(2), kStillSimulating2,
       MethodOutcome::Refused, simulating(3)},
      // Warning, 4 mA, its note, Exit: the second command 40 leaves fixed current.
      {"transmitter_loop_test", "\n0\n\n4\n\n", SimFault::NoAnswerOn(40).Always().From(2), kStillFixed,
       MethodOutcome::DeviceLost, fixed},
      {"transmitter_loop_test", "\n0\n\n4\n\n", SimFault::RefusalOn(40, 32).Always().From(2), kStillFixed,
       MethodOutcome::Refused, fixed},
      // Three notes, 4 mA read and taken, the 20 mA note, 20 mA read and taken: the third command 40
      // leaves fixed current.
      {"transmitter_dac_trim", "\n\n\n4.0\n0\n\n20.0\n0\n\n", SimFault::NoAnswerOn(40).Always().From(3), kStillFixed,
       MethodOutcome::DeviceLost, fixed},
      // The first command 181 switched the calibrator on; the second, at the end, is lost or refused.
      {"METHOD_sensor_input_trim", sensorTrim, SimFault::NoAnswerOn(181).Always().From(2), kCalibratorMayBeOn,
       MethodOutcome::DeviceLost, calibratorOn},
      {"METHOD_sensor_input_trim", sensorTrim, SimFault::RefusalOn(181, 7).Always().From(2), kCalibratorMayBeOn,
       MethodOutcome::Refused, calibratorOn},
      {"METHOD_Calibrate_Sensors", calibration, SimFault::NoAnswerOn(181).Always().From(2), kCalibratorMayBeOn,
       MethodOutcome::DeviceLost, calibratorOn, calibratorOff},
      {"METHOD_Calibrate_Sensors", calibration, SimFault::RefusalOn(181, 7).Always().From(2), kCalibratorMayBeOn,
       MethodOutcome::Refused, calibratorOn, calibratorOff},
      // The undo methods on their own.
      {"return_to_normal_and_original_output_temperature_sensor_1", "\n", SimFault::NoAnswerOn(79).Always(),
       kStillSimulating1, MethodOutcome::DeviceLost, nullptr},
      {"leave_fixed_current_mode", "\n", SimFault::NoAnswerOn(40).Always(), kStillFixed, MethodOutcome::DeviceLost,
       fixed, [](SimDeviceState& state) { state.configuration.fixedLoopCurrent = 12.0f; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + std::string(SimFaultKindName(c.fault.kind)));
    NewCase();
    if (c.setUp) c.setUp(device->State());
    Start(c.script);
    device->InjectFault(c.fault);
    Run(c.method);
    EXPECT_EQ(CountShown(c.warning), 1) << console.str();
    if (c.stateLeft) {
      EXPECT_TRUE(c.stateLeft(device->State())) << "the fault kept the device as it was";
    }
    EXPECT_EQ(Outcome(), c.outcome) << console.str();
  }
}

}  // namespace
}  // namespace qv
