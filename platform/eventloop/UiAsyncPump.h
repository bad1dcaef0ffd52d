#pragma once
// Signal and timer object of the user-interface thread: Signal(v) raises SignalEvent(v) once,
// later, from the event loop (never inside Signal); StartTimer(ms) raises TimerEvent every ms
// until StopTimer. Destroying the object cancels everything still pending: no event reaches a
// listener after the object is gone or after the listener was removed.

#include <functional>
#include <memory>

#include "platform/automation/Object.h"

namespace qv {

class EventLoop;
class IUiAsyncPumpEvents;
class Variant;

class UiAsyncPump : public Object {
public:
  using SignalHandler = std::function<void(const Variant&)>;
  using TimerHandler = std::function<void()>;

  // Runs on the given loop, or on the current loop when none is given; the loop must outlive
  // the object.
  explicit UiAsyncPump(EventLoop* loop = nullptr);
  ~UiAsyncPump() override;
  UiAsyncPump(const UiAsyncPump&) = delete;
  UiAsyncPump& operator=(const UiAsyncPump&) = delete;

  // Queues one SignalEvent(value); signals are raised in the order of the calls.
  void Signal(const Variant& value);

  // Starts the timer. While it runs with the same interval nothing changes; a different interval
  // restarts it with the new one. Raises E_INVALIDARG for an interval below 1 ms.
  void StartTimer(int intervalMs);
  // Stops the timer; harmless when it is stopped.
  void StopTimer();
  bool TimerRunning() const;
  // Interval of the running timer, 0 when stopped.
  int TimerInterval() const;

  // Listeners. Callbacks are held by the object; a listener interface is held weakly (it is
  // usually the object's owner). Both kinds may be set; each event goes to both.
  void SetSignalHandler(SignalHandler handler);
  void SetTimerHandler(TimerHandler handler);
  void SetListener(std::weak_ptr<IUiAsyncPumpEvents> listener);
  // Forgets all listeners; events still queued are then dropped.
  void ClearListeners();

  // Signals queued and not yet raised.
  int PendingSignals() const;

private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace qv
