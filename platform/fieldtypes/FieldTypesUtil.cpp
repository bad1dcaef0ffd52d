/*
 * Stateless helpers for names, trace texts, value sameness and bounds checks. TraceValueText and
 * SameValue do their conversions inside TryValue, so a value that cannot be converted ends as "?"
 * or false.
 */
#include "platform/fieldtypes/FieldTypesUtil.h"

#include <cmath>

#include "platform/automation/Conversions.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {

namespace {
// Independent of the locale: 'Q' gives 'q', and bytes above 127 pass unchanged.
char LowerChar(char c) noexcept { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsNaNValue(const Variant& v) {
  const int vt = v.VarType();
  if (vt != VT_R4 && vt != VT_R8) return false;
  return std::isnan(v.ToDouble());
}
}  // namespace

// A kind without a case gives "Def", so the result is never null.
const char* DDKindTraceWord(std::int32_t kind) noexcept {
  switch (kind) {
    case DDItemKind::Variable: return "Var";
    case DDItemKind::Command: return "Cmd";
    case DDItemKind::Menu: return "Menu";
    case DDItemKind::EditDisplay: return "EdDisp";
    case DDItemKind::Method: return "Meth";
    case DDItemKind::RefreshRelation: return "Refresh";
    case DDItemKind::UnitRelation: return "Unit";
    case DDItemKind::WriteAsOne: return "WaO";
    case DDItemKind::Array: return "Array";
    case DDItemKind::Collection: return "Coll";
    default: return "Def";
  }
}

bool EqualsNoCase(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerChar(a[i]) != LowerChar(b[i])) return false;
  }
  return true;
}

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = LowerChar(c);
  return out;
}

std::string TraceValueText(const Variant& value) {
  // A value that cannot be shown as text is traced as "?".
  return TryValue([&]() -> std::string {
    if (value.IsEmpty()) return "Empty";
    if (value.IsNull()) return "Null";
    if (value.IsObject()) return value.IsNothing() ? "Nothing" : "Object";
    if (value.IsError()) return Cat("Error ", std::to_string(value.ErrorCode()));
    // Bytes 1 and 255 give "Bytes(1 255)"; another array shows only its element count.
    if (value.IsByteArray()) {
      std::string out = "Bytes(";
      bool first = true;
      for (std::uint8_t b : value.Bytes()) {
        if (!first) out += ' ';
        out += std::to_string(b);
        first = false;
      }
      return out + ")";
    }
    if (value.IsArray()) return Cat("Array(", std::to_string(value.AsArray().Count()), ")");
    if (value.IsString()) return Cat("\"", value.AsString(), "\"");
    return CStr(value);
  }).value_or("?");
}

// Null, Empty and not-a-number are settled before ValueEquals, as floating-point comparison holds
// a NaN unequal even to itself. An Empty against the number 0 is a change, and so is a Null
// against an Empty.
bool SameValue(const Variant& a, const Variant& b) {
  if (a.IsNull() || b.IsNull()) return a.IsNull() && b.IsNull();
  if (a.IsEmpty() || b.IsEmpty()) return a.IsEmpty() && b.IsEmpty();
  const bool nanA = IsNaNValue(a);
  const bool nanB = IsNaNValue(b);
  if (nanA || nanB) return nanA && nanB;
  return TryValue([&] { return ValueEquals(a, b); }).value_or(false);
}

// With a count of 0 every position raises.
void CheckPosition(std::int32_t position, std::int32_t count) {
  if (position < 1 || position > count) RaiseVbError(VbErrorCode::SubscriptOutOfRange);
}

// With a count of 3, indexes 0 to 2 pass, where CheckPosition takes 1 to 3.
void CheckIndex(std::int32_t index, std::int32_t count) {
  if (index < 0 || index >= count) RaiseVbError(VbErrorCode::SubscriptOutOfRange);
}

}  // namespace qv
