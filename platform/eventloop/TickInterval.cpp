/*
 * Tells whether an interval has run out between two ticks.
 */
#include "platform/eventloop/TickInterval.h"

namespace qv {

bool IntervalElapsed(std::uint32_t startTick, std::uint32_t nowTick, std::int32_t intervalMs) {
  const auto start = static_cast<std::int32_t>(startTick);
  const auto now = static_cast<std::int32_t>(nowTick);
  // Subtracted in 64 bits: from -2147483648 to 2147483647 the difference would overflow 32 bits.
  if (now >= start && static_cast<std::int64_t>(now) - start < intervalMs) return false;
  return true;
}

bool IntervalElapsedRestart(std::uint32_t& lastTick, std::uint32_t nowTick, std::int32_t intervalMs) {
  if (!IntervalElapsed(lastTick, nowTick, intervalMs)) return false;
  lastTick = nowTick;
  return true;
}

}  // namespace qv
