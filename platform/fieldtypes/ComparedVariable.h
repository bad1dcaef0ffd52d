#pragma once
// Whether a data set's variable and the device's hold the same value, as a compare tells them: by
// SameComparedValue, except that a packed-ASCII text is judged as the device stores it, padded
// with blanks to its length, so that a text kept without its padding is no difference.

namespace qv {

class DDVariable;

bool SameComparedVariableValue(const DDVariable& stored, const DDVariable& device);

}  // namespace qv
