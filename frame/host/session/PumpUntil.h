#pragma once
// Waiting as a frame waits: the event loop runs (timers, replies, the DTM's jobs) until a condition
// holds or the time-out has passed. Each pass blocks until the next event is due, never longer
// than a short pass, so the condition is looked at again soon after anything ran.

#include <functional>

namespace qv {

// True when the condition holds at the end (false: the time-out passed first).
bool PumpUntil(const std::function<bool()>& done, int timeoutMs);

}  // namespace qv
