/*
 * Settles the cases without a value first, so Empty and Null match each other and ValueEquals sees
 * neither.
 */
#include "platform/automation/ComparedValue.h"

#include "platform/automation/Variant.h"

namespace qv {

bool SameComparedValue(const Variant& a, const Variant& b) {
  const bool noValueA = a.IsEmpty() || a.IsNull();
  const bool noValueB = b.IsEmpty() || b.IsNull();
  if (noValueA || noValueB) return noValueA == noValueB;
  return ValueEquals(a, b);
}

}  // namespace qv
