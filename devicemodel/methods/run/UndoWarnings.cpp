#include "devicemodel/methods/run/UndoWarnings.h"

#include <algorithm>

namespace qv {

namespace {
constexpr std::string_view kWarningHeading = "|en|Warning - ";

constexpr std::array<UndoStateRow, 6> kRows = {{
    {UndoStateId::LoopFixed,
     {"leave_fixed_current_mode", ""},
     "The field device did not confirm leaving fixed current mode.",
     "The return from fixed current mode was not sent.",
     "The loop may still be fixed."},
    {UndoStateId::CalibratorOn,
     {"Abort_turn_off_calibrator_method", "METHOD_abort_turn_off_calibrator"},
     "The device did not confirm that the active calibrator is off.",
     "The switch-off of the active calibrator was not sent.",
     "It may still be on."},
    {UndoStateId::Sensor1Simulated,
     {"return_to_normal_and_original_output_temperature_sensor_1", ""},
     "The device did not confirm the return to normal operation.",
     "The return to normal operation was not sent.",
     "It may still simulate the Sensor 1 Temperature."},
    {UndoStateId::Sensor2Simulated,
     {"return_to_normal_and_original_output_temperature_sensor_2", ""},
     "The device did not confirm the return to normal operation.",
     "The return to normal operation was not sent.",
     "It may still simulate the Sensor 2 Temperature."},
    {UndoStateId::Sensor1UserTrim,
     {"METHOD_abort_sensor_1_trim_factory", ""},
     "The device did not confirm the factory trim of Sensor 1.",
     "The factory trim of Sensor 1 was not sent.",
     "Sensor 1 may still be on user trim."},
    {UndoStateId::Sensor2UserTrim,
     {"METHOD_abort_sensor_2_trim_factory", ""},
     "The device did not confirm the factory trim of Sensor 2.",
     "The factory trim of Sensor 2 was not sent.",
     "Sensor 2 may still be on user trim."},
}};

const UndoStateRow& RowOf(UndoStateId id) {
  return *std::find_if(kRows.begin(), kRows.end(), [id](const UndoStateRow& row) { return row.id == id; });
}

std::string Joined(std::string_view first, std::string_view state) {
  return std::string(first) + " " + std::string(state);
}
}  // namespace

const std::array<UndoStateRow, 6>& UndoStateRows() { return kRows; }

const UndoStateRow* UndoStateRowOf(const std::string& undo) {
  if (undo.empty()) return nullptr;
  const auto found = std::find_if(kRows.begin(), kRows.end(), [&undo](const UndoStateRow& row) {
    return std::find(row.undos.begin(), row.undos.end(), undo) != row.undos.end();
  });
  return found == kRows.end() ? nullptr : &*found;
}

const UndoStateRow* UndoStateRowWarned(const std::string& warning) {
  const auto found = std::find_if(kRows.begin(), kRows.end(),
                                  [&warning](const UndoStateRow& row) { return UndoWarning(row.id) == warning; });
  return found == kRows.end() ? nullptr : &*found;
}

std::string StateSent(const UndoStateRow& row) { return Joined(row.notConfirmed, row.state); }

std::string StateNotSent(const UndoStateRow& row) { return Joined(row.notSent, row.state); }

std::string UndoWarning(UndoStateId id) { return std::string(kWarningHeading) + StateSent(RowOf(id)); }

std::string UndoWarning(const std::string& undo) {
  const UndoStateRow* row = UndoStateRowOf(undo);
  return row ? UndoWarning(row->id) : std::string();
}

std::string SimulationMayRemain(int sensor) {
  return UndoWarning(sensor == 1 ? UndoStateId::Sensor1Simulated : UndoStateId::Sensor2Simulated);
}

std::string UserTrimMayRemain(int sensor) {
  return UndoWarning(sensor == 1 ? UndoStateId::Sensor1UserTrim : UndoStateId::Sensor2UserTrim);
}

}  // namespace qv
