#pragma once
// The ranges a variable's device data gives, as the prompts and the refusals of a set value name them.

#include <string>

#include "interfaces/FieldTypesFwd.h"

namespace qv {

// A number as the messages show it: seven significant digits.
std::string RangeNumber(double value);

// "from A to B", "at least A" or "at most B" per range of the type, joined by "or"; a bound the
// range leaves open is the size of a whole-number type where it gives one. Each bound
// multiplied by scale and followed by the unit when there is one. "" when the type gives none.
std::string TypeRanges(const DDTypeInfo& type, double scale = 1.0, const std::string& unit = {});

}  // namespace qv
