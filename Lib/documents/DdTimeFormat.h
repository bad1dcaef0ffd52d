#pragma once
// A DD time value (units of 1/32 ms) as text by a DD time format: "%H", "%M" and "%S" give hours,
// minutes and seconds with two digits, "%%" a percent sign, other characters stand as they are.
// An empty format means "%H:%M:%S". Hours are not limited to a day.

#include <string>

namespace qv {

std::string FormatDdTimeValue(double value, const std::string& format);

}  // namespace qv
