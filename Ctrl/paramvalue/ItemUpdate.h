#pragma once
// Brings one DD object into one display item: for a variable its value in the form its editor
// takes, label, short help, unit, visibility, state bits and state tool tip; for a menu, edit
// display or method its caption, visibility and enabled state.

#include <cstdint>
#include <optional>
#include <string>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/displaystack/DisplayStackFwd.h"
#include "platform/automation/Variant.h"

namespace qv {

class IGuiCtrl;

class ItemUpdate {
public:
  // The view is the owning parameter view (nullptr for a message box); force is True after the
  // caller wrote or reverted the value.
  static void UpdateControl(const IDisplayItemPtr& item, const DDObjectPtr& object, IGuiCtrl* view, bool force);
  // The tool tip of the item's state icon, from its check result or its state bits.
  static void UpdateStateToolTip(const IDisplayItemPtr& item);

  // The range text of a type ("" when it has none): " 0.. 100; 200..".
  static std::string ValueRangeText(const DDTypeInfo& type);
  // A range limit's display text as a standard number text (" 0.5", "-0.25"); "" when it is no number.
  static std::string FormatRangeNumber(const std::string& displayText);
  // The display text of a value of a numeric type: scaled, after the type's display format.
  static std::string ValueDisplayString(const Variant& value, const DDTypeInfo& type);
  // The date of a HART date value; nothing when it cannot be decoded.
  static std::optional<double> DecodeHartDate(const Variant& value);
  // Unit and factor of a time value's scale qualifier; raise error -2 for one outside 0 to 3.
  static std::string TimeScaleUnit(std::int32_t qualifier);
  static double TimeScaleFactor(std::int32_t qualifier);
  // The state bits recomputed by every update of a variable.
  static constexpr std::int32_t kComputedStateBits = 0x3EF;
  // The page builder's read-only marker: every bit from 0x8000 up.
  static constexpr std::int32_t kReadOnlyMarker = static_cast<std::int32_t>(0xFFFF8000u);
};

}  // namespace qv
