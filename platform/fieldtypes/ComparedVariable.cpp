/*
 * Compares two variables by value, first stripping trailing blanks from both if either is packed
 * ASCII.
 */
#include "platform/fieldtypes/ComparedVariable.h"

#include <string>

#include "platform/automation/ComparedValue.h"
#include "platform/automation/Variant.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

namespace {

bool IsPackedText(const DDVariable& variable) {
  // A variable may have no type information; it then counts as not packed.
  const auto type = variable.TypeInfo();
  return type && type->TypeCode() == DDTypeCode::PackedAscii;
}

// The text without the blanks that pad it.
Variant Unpadded(const Variant& value) {
  if (!value.IsString()) return value;
  std::string text = value.AsString();
  // "AB  " is cut at 1 + 1 = 2. For all blanks npos + 1 wraps to 0 and everything goes.
  text.erase(text.find_last_not_of(' ') + 1);
  return Variant(text);
}

}  // namespace

bool SameComparedVariableValue(const DDVariable& stored, const DDVariable& device) {
  if (IsPackedText(stored) || IsPackedText(device)) {
    return SameComparedValue(Unpadded(stored.Value()), Unpadded(device.Value()));
  }
  return SameComparedValue(stored.Value(), device.Value());
}

}  // namespace qv
