#pragma once
// IUndoStateRecord: the device states a method run changed and that may remain, each named as the
// warning of its undo names it ("The loop may still be fixed."). A component container offers it
// beside IDDComponents; a method sets a state when it registers the undo that puts it back (and an
// undo run on its own when it starts) and clears it once the undo was confirmed or the method no
// longer means to put it back; an undo not confirmed keeps it. A console keeps the names ready for
// a run that ends at once, where nothing may be formatted any more: the watcher is called with the
// states after every change.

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
  // In the order they were set.
  virtual std::vector<std::string> StatesMayRemain() = 0;
  // Called with the states after every change (empty: nothing is called).
  virtual void WatchStatesMayRemain(std::function<void(const std::vector<std::string>&)> Changed) = 0;
};

}  // namespace qv
