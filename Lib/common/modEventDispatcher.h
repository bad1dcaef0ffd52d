#pragma once
// Per-thread state of the synchronous waits: the default filter method of new dispatchers, the
// nesting of running pump steps, and the message-loop level.

#include <cstdint>

namespace qv {

// The filter method new dispatchers of this thread start with (0 at thread start); the business
// object stores the DispatchMessageFilter setting here.
std::int32_t& DefaultFilterMethod();

// Pump steps through the message pump running on this thread.
std::int32_t GetDispatchNesting();
void IncDispatchNesting();
std::int32_t DecDispatchNesting();

// How many synchronous waits (message loops) are in progress; below 1 when none.
std::int32_t GetMessageLoopLevel();

}  // namespace qv
