#pragma once
// Whether a data set's value and a device's are the same value, as a compare tells them: both
// without a value (Empty or Null), or both with values that ValueEquals takes as equal. The
// runtime's rules take Empty as equal to 0 and to "", so a value never given would compare equal
// to a device's zero.

namespace qv {

class Variant;

bool SameComparedValue(const Variant& a, const Variant& b);

}  // namespace qv
