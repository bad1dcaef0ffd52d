/*
 * Turns what stands in a parameter editor into a value of the variable's own type. The entry point
 * first makes sure that the display item shows the object asked for, that its checks passed and
 * that the user changed it; only then does it convert by type code. Null means there is no edited
 * value to use, while an empty Variant means the edited value does not fit the type.
 */
#include "Ctrl/paramvalue/EditedValue.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "interfaces/displaystack/DisplayConstants.h"
#include "interfaces/displaystack/IDisplayItem.h"
#include "interfaces/displaystack/IParameterEditor.h"
#include "interfaces/displaystack/IValueFormatter.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/OleDate.h"
#include "platform/com/CreateObject.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDBitEnumValue.h"
#include "platform/fieldtypes/DDBitEnumValueList.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {
namespace {

// The integer part of a number as an unsigned 32-bit value, given with the same bits as a Long;
// nothing outside 0 to 4294967295.
std::optional<std::int32_t> Unsigned32(double number) {
  const double nearest = std::round(number);
  // Absorbs rounding noise from scaling: 2.9999999 becomes 3, while 2.7 is cut to 2.
  const double whole = std::fabs(number - nearest) < 1e-6 ? nearest : std::trunc(number);
  // Written as a negated range so that NaN, which fails every comparison, is refused too.
  if (!(whole >= 0.0 && whole <= 4294967295.0)) return std::nullopt;
  // 4294967295 comes out as -1, the same 32 bits.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(whole));
}

Variant OrEmpty(const std::optional<std::int32_t>& value) { return value ? Variant(*value) : Variant(); }

double Scaling(const DDTypeInfo& type) { return type.ScalingFactor().IsEmpty() ? 1.0 : CDbl(type.ScalingFactor()); }

Variant ConvertEdited(IParameterEditor& editor, const DDTypeInfo& type) {
  const Variant value = editor.Value();
  const double scale = Scaling(type);
  switch (type.TypeCode()) {
    case DDTypeCode::Float:
    case DDTypeCode::Double:
    case DDTypeCode::Integer: {
      if (scale == 1.0) return value;
      // The editor holds the scaled number, so the factor is divided out: 50 with a factor of 10
      // gives 5. If the division fails or is not finite, the editor's value is returned as it is.
      const auto divided = TryValue([&] { return CDbl(value) / scale; });
      return divided && std::isfinite(*divided) ? Variant(*divided) : value;
    }
    case DDTypeCode::Unsigned: {
      if (type.Size() < 4) {
        if (scale == 1.0) return value;
        const auto divided = TryValue([&] { return CDbl(value) / scale; });
        // Unlike the signed and floating types, a failed division here gives an empty result.
        return divided && std::isfinite(*divided) ? Variant(*divided) : Variant();
      }
      // From four bytes on the value may exceed a signed Long, so it is range-checked and passed
      // on as its bits, even with a factor of 1.
      return OrEmpty(Unsigned32(CDbl(value) / scale));
    }
    case DDTypeCode::Enumerated:
    case DDTypeCode::Index: {
      const std::int16_t position = CInt(value);
      // The editor's value is a position counted from 0, and the result is the data stored with
      // that entry. A position such as -1 gives Null.
      if (position < 0 || position >= editor.ListCount()) return Variant::Null();
      return editor.ItemData(position);
    }
    case DDTypeCode::BitEnumerated: {
      const std::string bits = CStr(value);
      const auto& list = type.BitEnumValues();
      std::int32_t result = 0;
      const std::int32_t count = list ? list->Count() : 0;
      for (std::int32_t i = 1; i <= count; ++i) {
        if (static_cast<std::size_t>(i) > bits.size()) break;
        // The last character belongs to the first list entry: "101" sets the masks of entries 1
        // and 3. Entries beyond the string's length stay clear.
        if (bits[bits.size() - static_cast<std::size_t>(i)] == '1') result |= list->Item(i)->Mask();
      }
      return Variant(result);
    }
    case DDTypeCode::Ascii:
    case DDTypeCode::PackedAscii:
    case DDTypeCode::Password:
    case DDTypeCode::BitString:
      return value;
    case DDTypeCode::Date:
    case DDTypeCode::Time:
    case DDTypeCode::DateAndTime:
    case DDTypeCode::Duration: {
      const double date = CDate(value);
      const int year = Year(date);
      // The year is stored as an offset from 1900 in the lowest byte, so only 0 to 255 fit.
      if (year < 1900 || year > 2155) return Variant();
      // 15 March 2024 gives 15 * 65536 + 3 * 256 + 124 = 983932.
      return Variant(static_cast<std::int32_t>(Day(date) * 65536 + Month(date) * 256 + (year - 1900)));
    }
    case DDTypeCode::TimeValue: {
      switch (type.TimeScale()) {
        case 0: {
          const auto formatter = std::dynamic_pointer_cast<IValueFormatter>(CreateObjectByClsid(kValueFormatterClsid));
          if (!formatter) throw ComError(E_NOINTERFACE, "ToolsModule", "No value formatter");
          return Variant(formatter->ParseTime(type.TimeFormat(), CStr(value)));
        }
        case 1:
          return OrEmpty(Unsigned32(CDbl(value) * 32000.0));
        case 2:
          return OrEmpty(Unsigned32(CDbl(value) * 1920000.0));
        case 3:
          // The largest factor reaches the 32-bit limit soonest: 37 gives 4262400000, which fits,
          // and 38 gives an empty result.
          return OrEmpty(Unsigned32(CDbl(value) * 115200000.0));
        default:
          return OrEmpty(Unsigned32(CDbl(value)));
      }
    }
    default:
      return Variant();
  }
}

}  // namespace

Variant EditedValue::Of(const IDisplayItemPtr& item, const DDObjectPtr& object) {
  IParameterEditorPtr editor;
  DDVariablePtr variable;
  // The step can also end early without an error, leaving editor and variable unset, so all three
  // are tested afterwards.
  const bool identified = TryStep([&] {
    const auto shown = item ? item->Tag().As<DDObject>() : nullptr;
    if (!shown || !object || !shown->ObjectDefinition() ||
        !shown->ObjectDefinition()->Compare(object->ObjectDefinition())) {
      return;
    }
    // An entry that failed its check or is out of range is never handed on.
    if ((item->ParamState() & (psCheckFailed | psOutOfRange)) != 0) return;
    editor = std::dynamic_pointer_cast<IParameterEditor>(item->Control());
    variable = shown->MakeVariable();
  });
  if (!identified || !editor || !variable) return Variant::Null();
  if (!editor->ValueChanged()) return Variant::Null();
  // Runs outside the guarded step above, so an error thrown while converting reaches the caller.
  return ConvertEdited(*editor, *variable->TypeInfo());
}

}  // namespace qv
