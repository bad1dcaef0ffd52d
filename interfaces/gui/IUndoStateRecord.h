#pragma once
// IUndoStateRecord: the device states a method run changed and that may remain, each keyed by its
// id and named as the warning of its undo names it ("The loop may still be fixed."). A component
// container offers it beside IDDComponents; a method sets a state when it registers the undo that
// puts it back (and an undo run on its own when it starts) and clears it once the undo was
// confirmed or the method no longer means to put it back; an undo not confirmed keeps it. A state
// is named as not sent until its undo sent. While a change whose undo is not registered yet is on
// the wire, the state it may leave is named beside them. A console keeps the names ready for a run
// that ends at once, where nothing may be formatted any more: the watcher is called with the names
// after every change.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/automation/Object.h"

namespace qv {

// The states the undos put back.
enum class UndoStateId : std::uint8_t {
  LoopFixed,
  CalibratorOn,
  Sensor1Simulated,
  Sensor2Simulated,
  Sensor1UserTrim,
  Sensor2UserTrim,
};

// A state with its two names: once its undo sent (not confirmed), and before (not sent).
struct UndoStateNames {
  UndoStateId id;
  std::string sent;
  std::string notSent;
};

class IUndoStateRecord : public virtual Object {
public:
  ~IUndoStateRecord() override = default;

  // Set twice, the state is named once, where it was first set.
  virtual void SetStateMayRemain(const UndoStateNames& State, bool MayRemain) = 0;
  // The state's undo sent: it is named by its sent name from now on; nothing when it is not named.
  virtual void SetUndoSent(UndoStateId State) = 0;
  // The states whose undo is registered, as named now, in the order they were set.
  virtual std::vector<std::string> StatesMayRemain() = 0;
  // The state a change on the wire may leave (none: nothing on the wire), named as not sent after
  // the states unless among them.
  virtual void SetChangeOnTheWire(const std::optional<UndoStateNames>& State) = 0;
  // Its name, "" for none.
  virtual std::string ChangeOnTheWire() = 0;
  // Called with the states and the change on the wire after every change (empty: nothing is called).
  virtual void WatchStatesMayRemain(std::function<void(const std::vector<std::string>&)> Changed) = 0;
};

}  // namespace qv
