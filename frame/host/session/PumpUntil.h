#pragma once
// Waiting as a frame waits: the event loop runs (timers, replies, the DTM's jobs) until a condition
// holds or the time-out has passed. Each pass blocks until the next event is due, never longer
// than a short pass, so the condition is looked at again soon after anything ran.

#include <functional>

namespace qv {

class InterruptRequest;

// True when the condition holds at the end (false: the time-out passed first).
bool PumpUntil(const std::function<bool()>& done, int timeoutMs);

// As PumpUntil, for a condition that only what runs on the loop changes (and Ctrl-C, when an
// interrupt request is given): each pass blocks until the next event, however far off within the
// time-out, so the condition is looked at when something ran and not on short passes.
bool PumpUntilEvent(const std::function<bool()>& done, int timeoutMs, const InterruptRequest* interrupt = nullptr);

}  // namespace qv
