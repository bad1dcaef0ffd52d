#include "devicemodel/methods/run/UndoWarnings.h"

#include <array>

namespace qv {

std::string SimulationMayRemain(const std::string& sensor) {
  return "|en|Warning - The device did not confirm the return to normal operation. It may still simulate the " +
         sensor + ".";
}

std::string UserTrimMayRemain(const std::string& sensor) {
  return "|en|Warning - The device did not confirm the factory trim of " + sensor + ". " + sensor +
         " may still be on user trim.";
}

std::string UndoWarning(const std::string& undo) {
  if (undo == "leave_fixed_current_mode") return kLoopMayBeFixed;
  if (undo == "Abort_turn_off_calibrator_method" || undo == "METHOD_abort_turn_off_calibrator") {
    return kCalibratorMayBeOn;
  }
  // The undos of one sensor: its name as the warning names it, and the warning.
  struct SensorUndo {
    const char* name;
    const char* sensor;
    std::string (*warning)(const std::string& sensor);
  };
  static const std::array<SensorUndo, 4> kSensorUndos = {{
      {"METHOD_abort_sensor_1_trim_factory", "Sensor 1", UserTrimMayRemain},
      {"METHOD_abort_sensor_2_trim_factory", "Sensor 2", UserTrimMayRemain},
      {"return_to_normal_and_original_output_temperature_sensor_1", "Sensor 1 Temperature", SimulationMayRemain},
      {"return_to_normal_and_original_output_temperature_sensor_2", "Sensor 2 Temperature", SimulationMayRemain},
  }};
  for (const auto& sensorUndo : kSensorUndos) {
    if (undo == sensorUndo.name) return sensorUndo.warning(sensorUndo.sensor);
  }
  return {};
}

}  // namespace qv
