#pragma once
// The message pump of synchronous waits: a wait pumps the loop once per turn so that timers,
// signals and incoming calls keep running (nested inside the wait), and the loop level tells
// how many synchronous waits are in progress.

#include <cstdint>
#include <functional>

namespace qv {

class EventLoop;

class MessagePump {
public:
  // Pumps the given loop, or the current one when none is given.
  explicit MessagePump(EventLoop* loop = nullptr);

  // Prepares the pump for a filter method and a watched window; every filter is served by
  // processing all pending events, so the answer is always true.
  bool Initialize(std::int32_t filterMethod, std::intptr_t watchedWindow);

  // Runs once what is due on the loop.
  void PumpOnce();

  // Number of synchronous waits in progress (SyncWaitScope), 0 when none.
  static int LoopLevel();

  std::int32_t FilterMethod() const { return filterMethod_; }
  std::intptr_t WatchedWindow() const { return watchedWindow_; }

private:
  EventLoop& Loop() const;

  EventLoop* loop_;
  std::int32_t filterMethod_ = 0;
  std::intptr_t watchedWindow_ = 0;
};

// Marks a synchronous wait for its lifetime: the loop level is one higher inside.
class SyncWaitScope {
public:
  SyncWaitScope();
  ~SyncWaitScope();
  SyncWaitScope(const SyncWaitScope&) = delete;
  SyncWaitScope& operator=(const SyncWaitScope&) = delete;
};

// A synchronous wait: until done() is true, pumps the loop once and then waits for the next
// event, at most sleepMs, per turn (an event that comes ends the turn at once). Returns true when
// done() became true, false when timeoutMs passed first (a negative timeoutMs waits without limit;
// a sleepMs below 1 waits at most 1 ms). done() is asked before the first turn.
// Runs inside a SyncWaitScope.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs, int sleepMs = 10, EventLoop* loop = nullptr);

}  // namespace qv
