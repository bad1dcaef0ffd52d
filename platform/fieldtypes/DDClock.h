#pragma once
// Time sources of the item classes: the event loop's millisecond tick (availability of values,
// virtual in tests that install a manual loop) and the date of a value's time stamp.

#include <cstdint>
#include <functional>

namespace qv {

// The current event loop's tick (EventLoop::Current().TickCount()).
std::uint32_t DDTickCount();

// The current local date and time as an automation date (days since 1899-12-30). Successive
// calls return strictly increasing numbers, so two stamps taken one after the other differ.
double DDNowDate();

// The current local date and time at the stamps' precision, from the source DDNowDate reads,
// without taking a stamp; never earlier than a stamp DDNowDate gave.
double DDCurrentDate();

// Replaces the date source (tests); an empty function restores the system clock. Returns the
// previous source.
std::function<double()> SetDDDateSource(std::function<double()> source);

}  // namespace qv
