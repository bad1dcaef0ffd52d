#pragma once
// What an observation of an attribute code delivers for a DD object of the parameter database.

#include <cstdint>

#include "interfaces/FieldTypesFwd.h"
#include "platform/automation/Variant.h"

namespace qv {
class DDTypeInfo;
}

namespace qv::sdkbridge {

// 1 the value; 4 and 30 the state [picture, error code, error text]; 5 the validity (also of a
// method, and 1 for any other item that is no variable); 6 the handling
// bits (read 1, write 2) that an LED with handling shows; 7 the ranges [min, max, ...] (Empty for
// a bound not set, and without ranges); 8 the enumeration values (masks of a bit enumeration); 9 the same as
// "value:text" entries; 10 the display format; 11 the label; 13 the layout data type; 14 whether
// the variable is usable (valid, and readable or writable); 15 the unit; 31 whether the device
// answered (or failed, a reply cut short of it included) the read of the value shown, 1 also for a
// variable never read from the device (local, not readable, invalid). Empty for another code or (but for the validity) an object that is
// no variable.
Variant AttributeOf(const DDObjectPtr& object, std::int32_t attributeCode);

// The layout model's data type (VarType) of a DD type: by type code and size.
std::int32_t LayoutVarType(const DDTypeInfo& type);

}  // namespace qv::sdkbridge
