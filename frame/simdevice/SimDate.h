#pragma once
// The date the simulated transmitter holds: day, month and years since 1900, one byte each.

namespace qv {

// Whether the day is one of the month's in that year (February 29 in leap years only).
bool IsValidSimDate(unsigned day, unsigned month, unsigned yearSince1900);

}  // namespace qv
