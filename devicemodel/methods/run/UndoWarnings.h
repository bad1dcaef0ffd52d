#pragma once
// The states the undos put back, one table: each state's id, the undos that put it back and its
// sentences, the state itself ("The loop may still be fixed.") after the one said when the device
// did not confirm the undo and the one said when the undo sent nothing yet. An undo's warning is
// made of the heading and the first form; the run names the same states while they may remain.

#include <array>
#include <string>
#include <string_view>

#include "interfaces/gui/IUndoStateRecord.h"

namespace qv {

struct UndoStateRow {
  UndoStateId id;
  std::array<std::string_view, 2> undos;  // the abort methods that put it back ("" where one)
  std::string_view notConfirmed;          // "The field device did not confirm leaving fixed current mode."
  std::string_view notSent;               // "The return from fixed current mode was not sent."
  std::string_view state;                 // "The loop may still be fixed."
};

// Every state, once.
const std::array<UndoStateRow, 6>& UndoStateRows();
// The row of the undo (an abort method's name), or nullptr for a method that puts no state back.
const UndoStateRow* UndoStateRowOf(const std::string& undo);
// The row of the state whose warning this is, or nullptr for a warning of none.
const UndoStateRow* UndoStateRowWarned(const std::string& warning);

// The state as named once its undo sent ("The field device did not confirm ... The loop may still
// be fixed."), and before.
std::string StateSent(const UndoStateRow& row);
std::string StateNotSent(const UndoStateRow& row);
// The undo's warning: the heading and the state as named once the undo sent.
std::string UndoWarning(UndoStateId id);
// The warning of the undo (an abort method's name), or "" for a method that puts no state back.
std::string UndoWarning(const std::string& undo);

inline const std::string kLoopMayBeFixed = UndoWarning(UndoStateId::LoopFixed);
inline const std::string kCalibratorMayBeOn = UndoWarning(UndoStateId::CalibratorOn);
// sensor: 1 or 2.
std::string SimulationMayRemain(int sensor);
std::string UserTrimMayRemain(int sensor);

}  // namespace qv
