#pragma once
// Events of a UiAsyncPump.

#include "platform/automation/Object.h"

namespace qv {

class Variant;

class IUiAsyncPumpEvents : public virtual Object {
public:
  // Raised once per Signal, later, from the loop, with the value given to Signal.
  virtual void SignalEvent(const Variant& value) = 0;
  // Raised at the timer's interval while the timer runs.
  virtual void TimerEvent() = 0;
};

}  // namespace qv
