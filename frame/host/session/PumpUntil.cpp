#include "frame/host/session/PumpUntil.h"

#include <algorithm>
#include <cstdint>

#include "platform/eventloop/EventLoop.h"

namespace qv {

namespace {
constexpr int kLongestWaitPassMs = 10;
}

bool PumpUntil(const std::function<bool()>& done, int timeoutMs) {
  auto& loop = EventLoop::Current();
  const std::uint32_t start = loop.TickCount();
  while (!done()) {
    const int elapsed = static_cast<int>(loop.TickCount() - start);
    if (elapsed > timeoutMs) return false;
    loop.ProcessPendingEvents();
    if (!done()) loop.WaitForEvents(std::clamp(timeoutMs - elapsed, 1, kLongestWaitPassMs));
  }
  return true;
}

}  // namespace qv
