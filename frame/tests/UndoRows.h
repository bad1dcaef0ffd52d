#pragma once
// The methods that change the device's state and register its undo, one row a pair of the list of
// registered abort methods: an answers script that gets to the change, the state the undo puts back
// and the text that names it when the device did not confirm the undo. Read by the in-process
// undo tests and by the table that runs each row as a program.

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "frame/simdevice/SimDeviceState.h"
#include "frame/simdevice/SimFault.h"
#include "frame/simdevice/SimulatedQ480.h"
#include "frame/tests/AnswerScript.h"

namespace qv::testing {

inline constexpr const char* kStillSimulating1 = "It may still simulate the Sensor 1 Temperature.";
inline constexpr const char* kStillSimulating2 = "It may still simulate the Sensor 2 Temperature.";
inline constexpr const char* kStillFixed = "The loop may still be fixed.";
inline constexpr const char* kCalibratorMayBeOn = "It may still be on.";
inline constexpr const char* kOnUserTrim1 = "Sensor 1 may still be on user trim.";
inline constexpr const char* kOnUserTrim2 = "Sensor 2 may still be on user trim.";

using StateLeft = std::function<bool(const SimConfiguration&)>;

// The states a method changes and its undo puts back.
inline bool LoopFixed(const SimConfiguration& c) { return c.fixedLoopCurrent.has_value(); }
inline StateLeft Simulating(std::size_t code) {
  return [code](const SimConfiguration& c) { return c.fixedVariables[code].has_value(); };
}
inline bool CalibratorOn(const SimConfiguration& c) { return c.calibratorMode == 1; }
inline bool OnUserTrim1(const SimConfiguration& c) { return c.sensors[0].calibrationMode == 1; }
inline bool OnUserTrim2(const SimConfiguration& c) { return c.sensors[1].calibrationMode == 1; }

// Makes the state that a row's text names (the device as its method left it), for its undo run on
// its own.
inline void MakeStateNamed(const std::string& named, SimConfiguration& c) {
  if (named == kStillFixed) c.fixedLoopCurrent = 12.0f;
  if (named == kStillSimulating1) c.fixedVariables[2] = SimFixedVariable{32, 25.0f, 176};
  if (named == kStillSimulating2) c.fixedVariables[3] = SimFixedVariable{32, 25.0f, 176};
  if (named == kCalibratorMayBeOn) c.calibratorMode = 1;
  if (named == kOnUserTrim1) c.sensors[0].calibrationMode = 1;
  if (named == kOnUserTrim2) c.sensors[1].calibrationMode = 1;
}

// Sensor input trim: the sensor (0 or 1), the loop warning, the calibrator on, two notes, the trim
// units kept, both points, and "Disable" at the calibrator question; then blank answers.
inline std::string SensorTrimScript(int blanks, int sensor = 0) {
  const SimulatedQ480 device;
  const auto& state = device.State();
  const float reading = static_cast<float>(sensor == 0 ? state.Sensor1() : state.Sensor2());
  return AnswerScript()
      .Lines(std::to_string(sensor) + "\n\n0\n\n\n\n2\n")
      .Acknowledge()
      .Answer(std::to_string(reading - 1.0f))
      .Acknowledge()
      .Answer(std::to_string(reading + 1.0f))
      .Answer("0")
      .Acknowledge(blanks);
}

// A method that changes the device's state and registers its undo: the command that changes it,
// an answers script that gets there, the state and the text that names it.
struct UndoRow {
  const char* method;
  int command;
  const char* undo;
  std::string script;
  StateLeft stateLeft;
  const char* named;
  bool keptWhenCompleted = false;  // the state is the method's work (a trim), undone only when it ends early
  // The trim's waits (half a minute while it trims, a minute's bound on a busy device) outlast a
  // program run's time-out: run in-process, on virtual time, only.
  bool realWaits = false;
  // The undo's wait before each of its tries (s).
  int tryWaitSeconds = 0;
};

// Whether the row's undo sends its command once (the calibrator off, a sensor back to factory trim),
// not until the device confirms it.
inline bool UndoSendsOnce(const UndoRow& row) {
  const std::string undo = row.undo;
  return undo.find("calibrator") != std::string::npos || undo.find("trim_factory") != std::string::npos;
}

// Whether the row's method trims (half a minute of waits) before its undo comes: the sensor input
// trim. The sensor calibration's undos come at a refused trim, at once.
inline bool TrimsBeforeItsUndo(const UndoRow& row) { return std::string(row.method) == "METHOD_sensor_input_trim"; }

// A trim goes on when the device refused its calibrator; its work is then done all the same.
inline constexpr const char* kWentOnWithoutTheCalibrator = "the trim goes on without it";

// Leaving fixed current mode waits this long before each of its tries (s).
inline constexpr int kLeaveFixedCurrentWaitSeconds = 3;

inline std::vector<UndoRow> UndoRows() {
  const std::string calibrationTrim = "0\n\n\n\nabc\n99999\n\n1\n\n\n\n\n";
  return {
      // The warning, 20 mA, its note, Exit.
      {"transmitter_loop_test", 40, "leave_fixed_current_mode", "\n1\n\n4\n\n\n\n", LoopFixed, kStillFixed, false,
       false, kLeaveFixedCurrentWaitSeconds},
      // Three notes, 4 mA read and taken, the 20 mA note, 20 mA read and taken.
      {"transmitter_dac_trim", 40, "leave_fixed_current_mode", "\n\n\n4.0\n0\n\n20.0\n0\n\n\n\n", LoopFixed,
       kStillFixed, false, false, kLeaveFixedCurrentWaitSeconds},
      // The warning, Proceed at the scale, two notes, 4 mA read and taken, the 20 mA note, 20 mA read
      // and taken.
      {"scaled_dac_trim", 40, "leave_fixed_current_mode", "\n0\n\n\n4.0\n0\n\n20.0\n0\n\n\n\n", LoopFixed, kStillFixed,
       false, false, kLeaveFixedCurrentWaitSeconds},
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
       OnUserTrim1, kOnUserTrim1, false, true},
      {"METHOD_Calibrate_Sensors", 145, "METHOD_abort_sensor_2_trim_factory", "\n1\n0\n\n\n" + calibrationTrim,
       OnUserTrim2, kOnUserTrim2, false, true},
      {"METHOD_sensor_input_trim", 181, "METHOD_abort_turn_off_calibrator", SensorTrimScript(4), CalibratorOn,
       kCalibratorMayBeOn, false, true},
      {"METHOD_sensor_input_trim", 145, "METHOD_abort_sensor_1_trim_factory", SensorTrimScript(4), OnUserTrim1,
       kOnUserTrim1, true, true},
      {"METHOD_sensor_input_trim", 145, "METHOD_abort_sensor_2_trim_factory", SensorTrimScript(4, 1), OnUserTrim2,
       kOnUserTrim2, true, true},
  };
}

// Every fault kind the simulated transmitter shows, as the command line names them, but the
// connect's wrong identity; a code-NN refusal stands for the codes a delayed response ends with.
inline std::vector<std::string> UndoFaultKinds() {
  std::vector<std::string> kinds;
  std::istringstream list(SimFaultKindList());
  for (std::string kind; std::getline(list >> std::ws, kind, ',');) {
    if (kind == "wrong-identity") continue;
    if (kind == "code-NN") {
      kinds.insert(kinds.end(), {"code-35", "code-36"});
    } else {
      kinds.push_back(kind);
    }
  }
  return kinds;
}

}  // namespace qv::testing
