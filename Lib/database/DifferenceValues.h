#pragma once
// The values that are a difference of two temperatures rather than a temperature: a units change
// converts them by the units' factor alone, never their offset. The device data marks none, so
// they are named here, in one place.

#include <string_view>

namespace qv {

bool IsDifferenceValue(std::string_view variableName);

}  // namespace qv
