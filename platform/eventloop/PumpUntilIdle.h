#pragma once
// Waiting until Qt's loop has nothing left to deliver. Qt delivers what was posted a pass after it
// was posted, and what it runs may post again: a layout that takes its place asks the layouts
// around it to follow, a page that closes deletes its widgets later, a view queues its updates.

#include <functional>

namespace qv {

// Runs passes of Qt's loop until one delivers no event: every layout request, deferred delete and
// queued call, and what they posted in turn, has been handled. False when events still come at
// the time-out, counted on the current loop's tick, or once stop (when given) holds.
bool PumpUntilIdle(int timeoutMs, const std::function<bool()>& stop = {});

}  // namespace qv
