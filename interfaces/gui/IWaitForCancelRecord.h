#pragma once
// IWaitForCancelRecord: whether the message a method shows now is a wait that only the user's
// cancel ends (a sequence the method repeats until the user concludes it), unlike a wait that
// ends by itself (a pause while the device is busy). A component container offers it beside
// IDDComponents; the method marks such a wait while it shows, and a console that answers the
// messages from a script reads it, so that answers that have run out never keep it going.

#include "platform/automation/Object.h"

namespace qv {

class IWaitForCancelRecord : public virtual Object {
public:
  ~IWaitForCancelRecord() override = default;

  virtual void SetWaitingForCancel(bool Waiting) = 0;
  virtual bool WaitingForCancel() = 0;
};

}  // namespace qv
