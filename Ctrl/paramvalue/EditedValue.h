#pragma once
// The value the user entered in a display item's editor, as the DD value of the variable it shows.

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/displaystack/DisplayStackFwd.h"
#include "platform/automation/Variant.h"

namespace qv {

class EditedValue {
public:
  // Null when the item shows another object, failed its check or was not changed; Empty when the
  // entered text cannot be converted.
  static Variant Of(const IDisplayItemPtr& item, const DDObjectPtr& object);
};

}  // namespace qv
