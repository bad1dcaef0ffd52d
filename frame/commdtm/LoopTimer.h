#pragma once
// A call that runs once, after a delay, from the event loop.

#include <functional>

namespace qv {

class EventLoop;

// Returns the timer id; EventLoop::StopTimer(id) cancels the call. The loop must outlive the timer.
int StartOneShotTimer(EventLoop& loop, int delayMs, std::function<void()> call);

}  // namespace qv
