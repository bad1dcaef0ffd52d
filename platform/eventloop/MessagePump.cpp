/*
 * Runs synchronous waits by turning an event loop until a condition holds or the time is up.
 * WaitUntil holds a SyncWaitScope throughout, and each turn pumps once through MessagePump and
 * then waits for a bounded time. The scopes share one process-wide counter, so LoopLevel counts
 * waits on whatever loop they run.
 */
#include "platform/eventloop/MessagePump.h"

#include "platform/eventloop/EventLoop.h"

namespace qv {

namespace {
int& WaitDepth() {
  static int depth = 0;
  return depth;
}
}  // namespace

MessagePump::MessagePump(EventLoop* loop) : loop_(loop) {}

EventLoop& MessagePump::Loop() const { return loop_ ? *loop_ : EventLoop::Current(); }

bool MessagePump::Initialize(std::int32_t filterMethod, std::intptr_t watchedWindow) {
  filterMethod_ = filterMethod;
  watchedWindow_ = watchedWindow;
  return true;
}

void MessagePump::PumpOnce() { Loop().ProcessPendingEvents(); }

int MessagePump::LoopLevel() { return WaitDepth(); }

SyncWaitScope::SyncWaitScope() { ++WaitDepth(); }

SyncWaitScope::~SyncWaitScope() { --WaitDepth(); }

bool WaitUntil(const std::function<bool()>& done, int timeoutMs, int sleepMs, EventLoop* loop) {
  EventLoop& eventLoop = loop ? *loop : EventLoop::Current();
  MessagePump pump(&eventLoop);
  SyncWaitScope scope;
  const std::uint32_t start = eventLoop.TickCount();
  for (;;) {
    if (done()) return true;
    // The unsigned difference survives a wrap of the tick: from 0xFFFFFFF0 to 0x10 it gives 32 ms.
    if (timeoutMs >= 0 && eventLoop.TickCount() - start >= static_cast<std::uint32_t>(timeoutMs)) return false;
    pump.PumpOnce();
    // The pump itself may have fulfilled the condition, and a wait now would only delay the
    // answer.
    if (done()) return true;
    int waitMs = sleepMs < 1 ? 1 : sleepMs;
    if (timeoutMs >= 0) {
      const std::uint32_t left = static_cast<std::uint32_t>(timeoutMs) - (eventLoop.TickCount() - start);
      if (left < static_cast<std::uint32_t>(waitMs)) waitMs = static_cast<int>(left < 1 ? 1 : left);
    }
    eventLoop.WaitForEvents(waitMs);
  }
}

}  // namespace qv
