#pragma once
// IDisplayItem: one entry of a page: a parameter item (a variable) or an action item (a sub-menu,
// a method, an edit display or a text).

#include <cstdint>

#include "interfaces/displaystack/DisplayStackFwd.h"
#include "platform/automation/Object.h"
#include "platform/automation/Variant.h"

namespace qv {

class IDisplayItem : public virtual Object {
public:
  virtual bool IsParameter() = 0;
  // The kind given when the item was added.
  virtual std::int32_t Kind() = 0;
  // Kept unchanged for the caller.
  virtual Variant Tag() = 0;
  virtual void SetTag(const Variant& value) = 0;
  // The item's control; for a parameter item also an IParameterEditor.
  virtual IItemControlPtr Control() = 0;
  virtual std::int32_t ParamState() = 0;
  virtual void SetParamState(std::int32_t value) = 0;
  // Nonzero disables an action item.
  virtual std::int32_t ActionState() = 0;
  virtual void SetActionState(std::int32_t value) = 0;
  // The value given to the editor; setting it replaces the edited value and clears ValueChanged.
  virtual Variant ParamValue() = 0;
  virtual void SetParamValue(const Variant& value) = 0;
  // The editor's input check, 1 to 6 on failure (enumCheckResult), 0 when accepted.
  virtual std::int32_t CheckResult() = 0;
};

}  // namespace qv
