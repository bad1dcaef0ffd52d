#include "devicemodel/methods/run/UndoWarnings.h"

#include <array>
#include <utility>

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
  static const std::array<std::pair<const char*, const char*>, 4> kSensorUndos = {{
      {"METHOD_abort_sensor_1_trim_factory", "Sensor 1"},
      {"METHOD_abort_sensor_2_trim_factory", "Sensor 2"},
      {"return_to_normal_and_original_output_temperature_sensor_1", "Sensor 1 Temperature"},
      {"return_to_normal_and_original_output_temperature_sensor_2", "Sensor 2 Temperature"},
  }};
  for (const auto& [name, sensor] : kSensorUndos) {
    if (undo != name) continue;
    return std::string(sensor).ends_with("Temperature") ? SimulationMayRemain(sensor) : UserTrimMayRemain(sensor);
  }
  return {};
}

}  // namespace qv
