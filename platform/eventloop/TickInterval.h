#pragma once
// Interval test on the 32-bit millisecond tick.

#include <cstdint>

namespace qv {

// True when intervalMs has passed from startTick to nowTick. The ticks are compared as signed
// 32-bit numbers: a nowTick below startTick (the counter wrapped from the largest positive to
// the smallest negative value, or went back) counts as elapsed.
bool IntervalElapsed(std::uint32_t startTick, std::uint32_t nowTick, std::int32_t intervalMs);

// The same test that also restarts the interval: when it has elapsed, lastTick becomes nowTick.
bool IntervalElapsedRestart(std::uint32_t& lastTick, std::uint32_t nowTick, std::int32_t intervalMs);

}  // namespace qv
