/*
 * Explains in a sentence why a value does not suit a variable, or returns an empty string when it
 * does. StoredValueMisfit is the base check: it passes Empty and Null, demands a known type, names
 * foreign kinds, then leaves the rest to NumberMisfit or TextMisfit. SentValueMisfit runs it first
 * and adds limits of its own, while PackedValueMisfit refuses Null and trims padding before
 * calling it.
 */
#include "platform/fieldtypes/StoredValueMisfit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <utility>

#include "platform/automation/OleDate.h"
#include "platform/automation/Variant.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

namespace {

// Counts UTF-8 characters by skipping continuation bytes (binary 10xxxxxx): a degree sign stored
// as C2 B0 counts once.
std::size_t CodePoints(const std::string& text) {
  std::size_t count = 0;
  for (const unsigned char c : text) {
    if ((c & 0xC0) != 0x80) ++count;
  }
  return count;
}

// A number as the reason shows it: up to 15 significant digits.
std::string NumberText(double number) {
  char text[40];
  std::snprintf(text, sizeof text, "%.15g", number);
  return text;
}

// A character as the reason names it: itself when printable ASCII, else its byte as \xNN.
std::string CharacterText(unsigned char c) {
  if (c >= 0x20 && c < 0x7F) return std::string("\"") + static_cast<char>(c) + "\"";
  char text[8];
  std::snprintf(text, sizeof text, "\\x%02X", c);
  return text;
}

// The least and the greatest whole number a whole-number type of its size holds.
std::optional<std::pair<double, double>> WholeBounds(std::int32_t code, std::int32_t size) {
  // A date takes 0 to 16777215, three bytes, whatever the type's size says.
  if (code == DDTypeCode::Date) return std::pair{0.0, std::ldexp(1.0, 24) - 1};
  // Without bounds NumberMisfit skips the range test but still demands a whole number.
  if (size < 1 || size > 7) return std::nullopt;
  if (code == DDTypeCode::Integer) {
    // For size 2 the limit is 32768, giving -32768 to 32767; the unsigned case below gives 0 to
    // 65535.
    const double limit = std::ldexp(1.0, 8 * size - 1);
    return std::pair{-limit, limit - 1};
  }
  return std::pair{0.0, std::ldexp(1.0, 8 * size) - 1};
}

bool IsWholeNumberType(std::int32_t code) {
  return code == DDTypeCode::Integer || code == DDTypeCode::Unsigned || code == DDTypeCode::Enumerated ||
         code == DDTypeCode::BitEnumerated || code == DDTypeCode::Index || code == DDTypeCode::Date;
}

// Times and durations are numbers here but not whole-number types, so they may carry fractions.
bool IsNumberType(std::int32_t code) {
  return IsWholeNumberType(code) || code == DDTypeCode::Float || code == DDTypeCode::Double ||
         code == DDTypeCode::Time || code == DDTypeCode::DateAndTime || code == DDTypeCode::Duration ||
         code == DDTypeCode::TimeValue;
}

// The kind a stored value is of, as a misfit names it, for a kind no variable's type is: a
// Boolean, Currency, an OLE date, an Error, an object or Nothing, an array; "" for a number, a
// text, Empty and Null, which the type decides.
std::string ForeignKind(const Variant& value) {
  if (value.IsByteArray()) return "an array of bytes";
  if (value.IsArray()) return "an array";
  switch (value.VarType()) {
    case VT_BOOL:
      return "a Boolean";
    case VT_CY:
      return "a Currency";
    case VT_DATE:
      return "a Date";
    case VT_ERROR:
      return "an Error";
    case VT_DISPATCH:
      return value.IsNothing() ? "Nothing" : "an object";
    default:
      return {};
  }
}

// Goes from kind to range and reports the first misfit. An Unsigned of size 1 given 300 passes as
// finite and whole, then fails against 0 to 255.
std::string NumberMisfit(const DDTypeInfo& type, const Variant& value, const std::string& of) {
  const std::int32_t code = type.TypeCode();
  if (!value.IsNumberKind()) return of + " is a text, the variable holds a number";
  const double number = value.ToDouble();
  // Only finite numbers are held to the float range; an infinity or NaN is let through for a
  // stored value and refused by SentValueMisfit.
  if (code == DDTypeCode::Float && std::isfinite(number) &&
      std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
    return of + " is " + NumberText(number) + ", beyond the range of a float";
  }
  if (!IsWholeNumberType(code)) return {};
  // An infinity equals its own floor, so without this test it would pass as whole wherever there
  // are no bounds.
  if (!std::isfinite(number)) return of + " is not a whole number, the variable holds a whole number";
  if (number != std::floor(number)) return of + " is " + NumberText(number) + ", the variable holds a whole number";
  const auto bounds = WholeBounds(code, type.Size());
  if (bounds && (number < bounds->first || number > bounds->second)) {
    return of + " is " + NumberText(number) + ", the variable holds a whole number from " + NumberText(bounds->first) +
           " to " + NumberText(bounds->second);
  }
  return {};
}

std::string TextMisfit(const DDTypeInfo& type, const Variant& value, const std::string& of) {
  if (!value.IsString()) return of + " is a number, the variable holds a text";
  const std::string& text = value.AsString();
  const std::size_t length = CodePoints(text);
  // A size of 0 or less sets no limit.
  if (type.Size() > 0 && length > static_cast<std::size_t>(type.Size())) {
    return of + " is a text of " + std::to_string(length) + " characters, the variable holds at most " +
           std::to_string(type.Size());
  }
  if (type.TypeCode() != DDTypeCode::PackedAscii) return {};
  for (const unsigned char c : text) {
    // Lower case is judged by its capital: 'a' (0x61) becomes 0x41 and fits, while '{' (0x7B) lies
    // above 0x5F. The message shows the character as it was given.
    const unsigned char upper = c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c;
    if (upper < 0x20 || upper > 0x5F) {
      return of + " holds the character " + CharacterText(c) +
             ", which packed ASCII cannot hold (A-Z, 0-9, space and punctuation except `{|}~)";
    }
  }
  return {};
}

}  // namespace

std::string StoredValueMisfit(const DDVariable& variable, const Variant& value) {
  if (value.IsEmpty() || value.IsNull()) return {};
  const std::string name = variable.Definition() ? variable.Definition()->Name() : std::string("the variable");
  const std::string of = "the value of " + name;
  const auto& type = variable.TypeInfo();
  if (!type || type->TypeCode() == DDTypeCode::Unknown) return "the kind of " + name + " is not known";
  const std::int32_t code = type->TypeCode();
  const bool number = IsNumberType(code);
  const bool text = code == DDTypeCode::Ascii || code == DDTypeCode::PackedAscii || code == DDTypeCode::Password ||
                    code == DDTypeCode::BitString;
  // A type that is neither number nor text is not judged, so its values pass.
  if (!number && !text) return {};
  // The two helpers tell only numbers from texts, so a Boolean or an object must be named before
  // they run.
  if (const std::string kind = ForeignKind(value); !kind.empty()) {
    return of + " is " + kind + ", the variable holds " + (number ? "a number" : "a text");
  }
  return number ? NumberMisfit(*type, value, of) : TextMisfit(*type, value, of);
}

std::string SentValueMisfit(const DDVariable& variable, const Variant& value) {
  // Past this line a value other than Empty or Null has a known type, which is why type is
  // dereferenced below without a test.
  if (std::string misfit = StoredValueMisfit(variable, value); !misfit.empty()) return misfit;
  const auto& type = variable.TypeInfo();
  if (value.IsEmpty() || value.IsNull() || !value.IsNumberKind()) return {};
  const std::string of = "the value of " + variable.Definition()->Name() + " is ";
  const double number = value.ToDouble();
  const std::int32_t code = type->TypeCode();
  if ((code == DDTypeCode::Float || code == DDTypeCode::Double) && !std::isfinite(number)) {
    const std::string what = std::isnan(number) ? "not-a-number (NaN)" : number > 0 ? "+infinity" : "-infinity";
    return of + what + ", which the device does not take";
  }
  if (code != DDTypeCode::Date) return {};
  // The base check has already held the number to a whole one from 0 to 16777215, so the cast
  // loses nothing.
  const HartYmd ymd = YmdFromHartDate(static_cast<std::uint32_t>(number));
  if (IsValidDate(ymd.year, ymd.month, ymd.day)) return {};
  char date[16];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", ymd.year, ymd.month, ymd.day);
  return of + "the date " + date + ", which names no day";
}

std::string PackedValueMisfit(const DDVariable& variable, const Variant& value) {
  const std::string name = variable.Definition() ? variable.Definition()->Name() : std::string("the variable");
  // Tested here because StoredValueMisfit accepts a Null.
  if (value.IsNull()) return "the value of " + name + " is a Null, which no command can carry";
  const auto& type = variable.TypeInfo();
  if (!value.IsString() || !type || type->Size() <= 0) return StoredValueMisfit(variable, value);
  // The device's own padding may stand beyond the size.
  std::string text = value.AsString();
  const auto last = text.find_last_not_of(' ');
  // Drops trailing blanks only down to the size. With size 8, "TT-4" and six blanks is cut from 10
  // to 8 and fits; ten letters stay ten and are refused. A text already within the size is
  // unchanged.
  text.resize(std::max(last == std::string::npos ? 0 : last + 1, std::min<std::size_t>(text.size(), type->Size())));
  return StoredValueMisfit(variable, Variant(text));
}

}  // namespace qv
