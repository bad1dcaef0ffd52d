/*
 * Drives the current event loop until a condition holds or the time-out passes. Both public waits
 * share one routine that tests the condition, runs what is pending and then blocks; they differ in
 * how long a block may last. The event-driven wait also has the loop watch the interrupt's wake
 * descriptor for its duration, so that a Ctrl-C ends a long block.
 */
#include "frame/host/session/PumpUntil.h"

#include <algorithm>
#include <cstdint>

#include "frame/host/console/InterruptRequest.h"
#include "platform/eventloop/EventLoop.h"

namespace qv {

namespace {

constexpr int kLongestWaitPassMs = 10;

bool PumpPasses(EventLoop& loop, const std::function<bool()>& done, int timeoutMs, int longestPassMs) {
  const std::uint32_t start = loop.TickCount();
  while (!done()) {
    // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10
    // gives 32.
    const int elapsed = static_cast<int>(loop.TickCount() - start);
    if (elapsed > timeoutMs) return false;
    loop.ProcessPendingEvents();
    if (!done()) loop.WaitForEvents(std::clamp(timeoutMs - elapsed, 1, longestPassMs));
  }
  return true;
}

// A Ctrl-C as an event of the loop while it lives.
class InterruptWatch {
public:
  InterruptWatch(EventLoop& loop, const InterruptRequest* interrupt) : loop_(loop) {
    if (!interrupt || interrupt->WakeDescriptor() < 0) return;
    id_ = loop.WatchSocket(interrupt->WakeDescriptor(), EventLoop::SocketDirection::Read,
                           [interrupt] { interrupt->DrainWake(); });
  }
  ~InterruptWatch() {
    if (id_ > 0) loop_.UnwatchSocket(id_);
  }
  InterruptWatch(const InterruptWatch&) = delete;
  InterruptWatch& operator=(const InterruptWatch&) = delete;

private:
  EventLoop& loop_;
  int id_ = 0;
};

}  // namespace

bool PumpUntil(const std::function<bool()>& done, int timeoutMs) {
  return PumpPasses(EventLoop::Current(), done, timeoutMs, kLongestWaitPassMs);
}

bool PumpUntilEvent(const std::function<bool()>& done, int timeoutMs, const InterruptRequest* interrupt) {
  auto& loop = EventLoop::Current();
  const InterruptWatch watch(loop, interrupt);
  // At least 1, because std::clamp needs an upper bound not below its lower one, also for a
  // time-out of 0.
  return PumpPasses(loop, done, timeoutMs, std::max(timeoutMs, 1));
}

}  // namespace qv
