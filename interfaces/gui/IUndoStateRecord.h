#pragma once
// IUndoStateRecord: the device states a method run changed and that may remain, each named as the
// warning of its undo names it ("The loop may still be fixed."). A component container offers it
// beside IDDComponents; a method sets a state when it registers the undo that puts it back (and an
// undo run on its own when it starts) and clears it once the undo was confirmed or the method no
// longer means to put it back; an undo not confirmed keeps it. While a change whose undo is not
// registered yet is on the wire, the state it may leave is named beside them. A console keeps the
// names ready for a run that ends at once, where nothing may be formatted any more: the watcher is
// called with the names after every change.

#include <functional>
#include <string>
#include <vector>

#include "platform/automation/Object.h"

namespace qv {

class IUndoStateRecord : public virtual Object {
public:
  ~IUndoStateRecord() override = default;

  // State: the sentence that names it. Set twice, it is named once.
  virtual void SetStateMayRemain(const std::string& State, bool MayRemain) = 0;
  // The state named Was is named State from now on, in its place; nothing when Was is not named.
  virtual void RenameState(const std::string& Was, const std::string& State) = 0;
  // The states whose undo is registered, in the order they were set.
  virtual std::vector<std::string> StatesMayRemain() = 0;
  // The state a change on the wire may leave ("": none), named after the states unless among them.
  virtual void SetChangeOnTheWire(const std::string& State) = 0;
  virtual std::string ChangeOnTheWire() = 0;
  // Called with the states and the change on the wire after every change (empty: nothing is called).
  virtual void WatchStatesMayRemain(std::function<void(const std::vector<std::string>&)> Changed) = 0;
};

}  // namespace qv
