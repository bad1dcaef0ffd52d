#include "devicemodel/methods/run/UndoWarnings.h"

#include <array>
#include <string_view>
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

std::string UnsentState(const std::string& unconfirmed) {
  const auto end = unconfirmed.find(". ");
  if (end == std::string::npos) return unconfirmed;
  const std::string_view first(unconfirmed.data(), end + 1);
  const std::string rest = unconfirmed.substr(end + 1);
  // The undos whose first sentence names no object the generic form could carry.
  static const std::array<std::pair<std::string_view, std::string_view>, 2> kWholeSentences = {{
      {"The field device did not confirm leaving fixed current mode.",
       "The return from fixed current mode was not sent."},
      {"The device did not confirm that the active calibrator is off.",
       "The switch-off of the active calibrator was not sent."},
  }};
  for (const auto& [said, unsent] : kWholeSentences) {
    if (first == said) return std::string(unsent) + rest;
  }
  // "The device did not confirm the X." as "The X was not sent."
  constexpr std::string_view kDidNotConfirm = "The device did not confirm the ";
  if (!first.starts_with(kDidNotConfirm)) return unconfirmed;
  const std::string_view object = first.substr(kDidNotConfirm.size(), first.size() - kDidNotConfirm.size() - 1);
  return "The " + std::string(object) + " was not sent." + rest;
}

}  // namespace qv
