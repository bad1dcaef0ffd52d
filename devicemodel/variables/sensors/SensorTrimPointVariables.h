#pragma once
// The rows of the trim point limits and values. Both sensors share them: a limit has the same
// label and help on either sensor, a value differs only by its label. None stores a unit of its
// own (the sensor's trim units give it) or a range.

namespace qv {

struct VarSpec;

enum class TrimPoint { Upper, Lower };

// The read-only limits of the upper and lower trim point values, shown with "3.2f" and edited with
// "%G".
VarSpec UpperTrimPointLimitRow();
VarSpec LowerTrimPointLimitRow();
// A writable trim point value, shown with "3.2f" and edited with "10.4f", under the given label.
VarSpec TrimPointValueRow(TrimPoint point, const char* label);

}  // namespace qv
