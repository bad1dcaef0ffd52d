// Methods that put the device back when they end (the simulation off, the loop out of fixed current,
// the calibrator off), and those undo methods run on their own, against a device that stops
// answering or keeps refusing just when the undo is sent: the run names the state that may remain
// and never ends as a success.

#include <functional>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "frame/simdevice/SimFault.h"
#include "frame/tests/AnswerScript.h"
#include "frame/tests/MethodCaseFixture.h"
#include "interfaces/testing/AbortMethodRegistrations.h"

namespace qv {
namespace {

using UnconfirmedUndo = MethodCaseEndToEnd;

constexpr const char* kStillSimulating1 = "It may still simulate the Sensor 1 Temperature.";
constexpr const char* kStillSimulating2 = "It may still simulate the Sensor 2 Temperature.";
constexpr const char* kStillFixed = "The loop may still be fixed.";
constexpr const char* kCalibratorMayBeOn = "It may still be on.";
constexpr const char* kOnUserTrim1 = "Sensor 1 may still be on user trim.";
constexpr const char* kOnUserTrim2 = "Sensor 2 may still be on user trim.";

// The states a method changes and its undo puts back.
bool LoopFixed(const SimDeviceState& state) { return state.configuration.fixedLoopCurrent.has_value(); }
std::function<bool(const SimDeviceState&)> Simulating(std::size_t code) {
  return [code](const SimDeviceState& state) { return state.configuration.fixedVariables[code].has_value(); };
}
bool CalibratorOn(const SimDeviceState& state) { return state.configuration.calibratorMode == 1; }
bool OnUserTrim1(const SimDeviceState& state) { return state.configuration.sensors[0].calibrationMode == 1; }
bool OnUserTrim2(const SimDeviceState& state) { return state.configuration.sensors[1].calibrationMode == 1; }

// Sensor input trim: the sensor (0 or 1), the loop warning, the calibrator on, two notes, the trim
// units kept, both points, and "Disable" at the calibrator question; then blank answers.
std::string SensorTrimScript(int blanks, int sensor = 0) {
  const SimulatedQ480 device;
  const auto& state = device.State();
  const float reading = static_cast<float>(sensor == 0 ? state.Sensor1() : state.Sensor2());
  return testing::AnswerScript()
      .Lines(std::to_string(sensor) + "\n\n0\n\n\n\n2\n")
      .Acknowledge()
      .Answer(std::to_string(reading - 1.0f))
      .Acknowledge()
      .Answer(std::to_string(reading + 1.0f))
      .Answer("0")
      .Acknowledge(blanks);
}

TEST_F(UnconfirmedUndo, TheRunNamesWhatMayRemainAndDoesNotEndAsASuccess) {
  const float reading = static_cast<float>(SimulatedQ480().State().Sensor1());
  const std::string sensorTrim = SensorTrimScript(2);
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
       MethodOutcome::DeviceLost, Simulating(2)},
      {"METHOD_sensor_2_temperature", "\n50\n\n\n", SimFault::RefusalOn(79, 32).Always().From(2), kStillSimulating2,
       MethodOutcome::Refused, Simulating(3)},
      // Warning, 4 mA, its note, Exit: the second command 40 leaves fixed current.
      {"transmitter_loop_test", "\n0\n\n4\n\n", SimFault::NoAnswerOn(40).Always().From(2), kStillFixed,
       MethodOutcome::DeviceLost, LoopFixed},
      {"transmitter_loop_test", "\n0\n\n4\n\n", SimFault::RefusalOn(40, 32).Always().From(2), kStillFixed,
       MethodOutcome::Refused, LoopFixed},
      // Three notes, 4 mA read and taken, the 20 mA note, 20 mA read and taken: the third command 40
      // leaves fixed current.
      {"transmitter_dac_trim", "\n\n\n4.0\n0\n\n20.0\n0\n\n", SimFault::NoAnswerOn(40).Always().From(3), kStillFixed,
       MethodOutcome::DeviceLost, LoopFixed},
      // The first command 181 switched the calibrator on; the second, at the end, is lost or refused.
      {"METHOD_sensor_input_trim", sensorTrim, SimFault::NoAnswerOn(181).Always().From(2), kCalibratorMayBeOn,
       MethodOutcome::DeviceLost, CalibratorOn},
      {"METHOD_sensor_input_trim", sensorTrim, SimFault::RefusalOn(181, 7).Always().From(2), kCalibratorMayBeOn,
       MethodOutcome::Refused, CalibratorOn},
      {"METHOD_Calibrate_Sensors", calibration, SimFault::NoAnswerOn(181).Always().From(2), kCalibratorMayBeOn,
       MethodOutcome::DeviceLost, CalibratorOn, calibratorOff},
      {"METHOD_Calibrate_Sensors", calibration, SimFault::RefusalOn(181, 7).Always().From(2), kCalibratorMayBeOn,
       MethodOutcome::Refused, CalibratorOn, calibratorOff},
      // The warning, sensor 1, the calibrator off, the trim units, the upper trim (refused), No - Abort
      // method: the factory trim's command 145 is lost, the read of the trim units after it answered.
      {"METHOD_Calibrate_Sensors", "\n0\n0\n\n\n0\n\n\n\nabc\n99999\n\n1\n\n\n",
       SimFault::NoAnswerOn(145).Always().From(2), kOnUserTrim1, MethodOutcome::DeviceLost, OnUserTrim1},
      // The undo methods on their own.
      {"return_to_normal_and_original_output_temperature_sensor_1", "\n", SimFault::NoAnswerOn(79).Always(),
       kStillSimulating1, MethodOutcome::DeviceLost, nullptr},
      {"leave_fixed_current_mode", "\n", SimFault::NoAnswerOn(40).Always(), kStillFixed, MethodOutcome::DeviceLost,
       LoopFixed, [](SimDeviceState& state) { state.configuration.fixedLoopCurrent = 12.0f; }},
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

// Every fault kind the simulated transmitter shows, on one command: once (the send that changes
// the device's state) and always (its undo too). The list is the command line's own; a code-NN
// refusal stands for the codes a delayed response ends with.
std::vector<SimFault> FaultsOn(int command) {
  std::vector<std::string> kinds;
  std::istringstream list(SimFaultKindList());
  for (std::string kind; std::getline(list >> std::ws, kind, ',');) {
    if (kind == "wrong-identity") continue;  // the connect's, on every command
    if (kind == "code-NN") {
      kinds.insert(kinds.end(), {"code-35", "code-36"});
    } else {
      kinds.push_back(kind);
    }
  }
  std::vector<SimFault> faults;
  for (const auto& kind : kinds) {
    for (const char* count : {"1", "always"}) {
      faults.push_back(ParseSimFault(kind + ":" + std::to_string(command) + ":" + count));
    }
  }
  return faults;
}

// A method that changes the device's state and registers its undo: the command that changes it,
// an answers script that gets there, the state and the text that names it.
struct UndoRow {
  const char* method;
  int command;
  const char* undo;
  std::string script;
  std::function<bool(const SimDeviceState&)> stateLeft;
  const char* named;
  bool keptWhenCompleted = false;  // the state is the method's work (a trim), undone only when it ends early
};

std::vector<UndoRow> UndoRows() {
  const std::string calibrationTrim = "0\n\n\n\nabc\n99999\n\n1\n\n\n\n\n";
  return {
      // The warning, 20 mA, its note, Exit.
      {"transmitter_loop_test", 40, "leave_fixed_current_mode", "\n1\n\n4\n\n\n\n", LoopFixed, kStillFixed},
      // Three notes, 4 mA read and taken, the 20 mA note, 20 mA read and taken.
      {"transmitter_dac_trim", 40, "leave_fixed_current_mode", "\n\n\n4.0\n0\n\n20.0\n0\n\n\n\n", LoopFixed,
       kStillFixed},
      // The warning, Proceed at the scale, two notes, 4 mA read and taken, the 20 mA note, 20 mA read
      // and taken.
      {"scaled_dac_trim", 40, "leave_fixed_current_mode", "\n0\n\n\n4.0\n0\n\n20.0\n0\n\n\n\n", LoopFixed, kStillFixed},
      // The warning, the value, Next at the simulation.
      {"METHOD_sensor_1_temperature", 79, "return_to_normal_and_original_output_temperature_sensor_1", "\n25\n\n\n\n",
       Simulating(2), kStillSimulating1},
      {"METHOD_sensor_2_temperature", 79, "return_to_normal_and_original_output_temperature_sensor_2", "\n25\n\n\n\n",
       Simulating(3), kStillSimulating2},
      // The warning, sensor 1, the calibrator on, a note, the trim units, Exit at the trims and the sensors.
      {"METHOD_Calibrate_Sensors", 181, "Abort_turn_off_calibrator_method", "\n0\n0\n\n\n3\n2\n\n\n\n", CalibratorOn,
       kCalibratorMayBeOn},
      // The warning, the sensor, the calibrator on, a note, the trim units, the lower trim with a
      // reference the device refuses, No - Abort method.
      {"METHOD_Calibrate_Sensors", 145, "METHOD_abort_sensor_1_trim_factory", "\n0\n0\n\n\n" + calibrationTrim,
       OnUserTrim1, kOnUserTrim1},
      {"METHOD_Calibrate_Sensors", 145, "METHOD_abort_sensor_2_trim_factory", "\n1\n0\n\n\n" + calibrationTrim,
       OnUserTrim2, kOnUserTrim2},
      {"METHOD_sensor_input_trim", 181, "METHOD_abort_turn_off_calibrator", SensorTrimScript(4), CalibratorOn,
       kCalibratorMayBeOn},
      {"METHOD_sensor_input_trim", 145, "METHOD_abort_sensor_1_trim_factory", SensorTrimScript(4), OnUserTrim1,
       kOnUserTrim1, true},
      {"METHOD_sensor_input_trim", 145, "METHOD_abort_sensor_2_trim_factory", SensorTrimScript(4, 1), OnUserTrim2,
       kOnUserTrim2, true},
  };
}

// The rows are the undos of device state the method bodies register, as their list has them (the
// test of the bodies finds that list's pairs by running every body): one that joins the list
// fails here until it has its row.
TEST(UnconfirmedUndoRows, EveryRegisteredUndoOfDeviceStateHasARow) {
  std::set<std::pair<std::string, std::string>> undos;
  for (const auto& registration : testing::ReadAbortMethodRegistrations(QV_ABORT_METHOD_REGISTRATIONS_PATH)) {
    if (registration.kind == "undo") undos.emplace(registration.method, registration.abortMethod);
  }
  std::set<std::pair<std::string, std::string>> rows;
  for (const auto& row : UndoRows()) rows.emplace(row.method, row.undo);
  for (const auto& [method, undo] : undos) {
    EXPECT_TRUE(rows.count({method, undo})) << "no row: " << method << " " << undo;
  }
  for (const auto& [method, undo] : rows) {
    EXPECT_TRUE(undos.count({method, undo})) << "a row of no registered undo: " << method << " " << undo;
  }
}

// A method that changes the device's state and registers its undo, run with every fault on the
// command that changes it: afterwards the device is back, or the run names the state that may
// remain and does not end as a success. A reply cut short counts as taken.
TEST_F(UnconfirmedUndo, EveryFaultOnTheCommandThatChangesTheStateLeavesItBackOrNamed) {
  for (const auto& row : UndoRows()) {
    for (const auto& fault : FaultsOn(row.command)) {
      SCOPED_TRACE(std::string(row.method) + " (" + row.undo + "), " + std::string(SimFaultKindName(fault.kind)) +
                   " (" + std::to_string(fault.parameter) + ") on " + std::to_string(row.command) +
                   (fault.times < 0 ? " always" : " once"));
      NewCase();
      Start(row.script);
      device->InjectFault(fault);
      Run(row.method);
      ASSERT_GT(device->CommandCount(static_cast<std::uint16_t>(row.command)), 0u) << console.str();
      const bool named = CountShown(row.named) > 0;
      const bool kept = row.keptWhenCompleted && Outcome() == MethodOutcome::Completed;
      EXPECT_TRUE(named || kept || !row.stateLeft(device->State())) << "the state remains unnamed\n" << console.str();
      if (named) {
        EXPECT_NE(Outcome(), MethodOutcome::Completed) << console.str();
        EXPECT_NE(Outcome(), MethodOutcome::EndedByChoice) << console.str();
      }
    }
  }
}

}  // namespace
}  // namespace qv
