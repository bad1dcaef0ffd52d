/*
 * Holds a variable's value with the type, units and flags used to judge it. CheckValue settles
 * text types itself and passes numbers on to CheckStrict when the check is strict; FallbackValue
 * tries its candidates through the same check. Copies get their own class flags but share the type
 * information until MutableTypeInfo separates them. Values set directly or by unit conversion go
 * through SetValue, which stamps the time. SetAvailable records the tick from which Available
 * measures expiry. Relation sources and action lists are made on first request, so even their
 * const getters can write to the object.
 */
#include "platform/fieldtypes/DDVariable.h"

#include <cmath>
#include <limits>

#include "platform/automation/Conversions.h"
#include "platform/automation/StoredPrecision.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/eventloop/TickInterval.h"
#include "platform/fieldtypes/DDClassFlags.h"
#include "platform/fieldtypes/DDClock.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDDefinitionList.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDEnumValueList.h"
#include "platform/fieldtypes/DDItemList.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDValueList.h"
#include "platform/fieldtypes/FieldTypesUtil.h"

namespace qv {

namespace {

// CheckValue and FallbackValue both branch on this, so a type added here is checked as text and
// falls back to the empty text.
bool IsTextType(std::int32_t code) {
  return code == DDTypeCode::Ascii || code == DDTypeCode::PackedAscii || code == DDTypeCode::Password ||
         code == DDTypeCode::BitString;
}

// Counts UTF-8 characters by skipping continuation bytes (binary 10xxxxxx). A degree sign followed
// by C is three bytes but counts as 2.
std::size_t CodePoints(const std::string& text) {
  std::size_t count = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0) != 0x80) ++count;
  }
  return count;
}

// A value that is not numeric and a TryValue without a result both end as nullopt, because
// value_or flattens the nested optional.
std::optional<double> ToNumber(const Variant& value) {
  return TryValue([&]() -> std::optional<double> {
           if (!IsNumeric(value)) return std::nullopt;
           return CDbl(value);
         })
      .value_or(std::nullopt);
}

// The English part of a multi-language unit text, trimmed and in lower case.
std::string EnglishUnit(const std::string& text) {
  std::string part = text;
  // "|en|degC|de|Grad C" loses its prefix, is cut at the next bar and ends as "degc". A text that
  // starts with another language's tag is cut at its first bar, which leaves nothing, so no unit
  // is recognised.
  if (part.rfind("|en|", 0) == 0) part = part.substr(4);
  const auto bar = part.find('|');
  if (bar != std::string::npos) part = part.substr(0, bar);
  const auto first = part.find_first_not_of(" \t");
  const auto last = part.find_last_not_of(" \t");
  if (first == std::string::npos) return {};
  return LowerAscii(part.substr(first, last - first + 1));
}

enum class TempUnit { None, Celsius, Fahrenheit, Kelvin, Rankine };

TempUnit ParseTempUnit(const std::string& text) {
  const std::string u = EnglishUnit(text);
  // The literals must be in lower case, as EnglishUnit returns them. The degree sign stands in a
  // literal of its own because a hex escape takes in every hex digit that follows, and c and f are
  // hex digits.
  if (u == "degc" ||
      u == "\xC2\xB0"
           "c" ||
      u == "deg c" || u == "celsius" || u == "degrees celsius")
    return TempUnit::Celsius;
  if (u == "degf" ||
      u == "\xC2\xB0"
           "f" ||
      u == "deg f" || u == "fahrenheit" || u == "degrees fahrenheit")
    return TempUnit::Fahrenheit;
  if (u == "k" || u == "kelvin" || u == "degk") return TempUnit::Kelvin;
  if (u == "degr" ||
      u == "\xC2\xB0"
           "r" ||
      u == "deg r" || u == "rankine" || u == "degrees rankine")
    return TempUnit::Rankine;
  return TempUnit::None;
}

// Kelvin is the common step, so a unit needs just one formula in each direction. 5 degrees Celsius
// become 278.15 K, which FromKelvin turns into 41 degrees Fahrenheit.
double ToKelvin(TempUnit unit, double v) {
  switch (unit) {
    case TempUnit::Celsius:
      return v + 273.15;
    case TempUnit::Fahrenheit:
      return (v + 459.67) * 5.0 / 9.0;
    case TempUnit::Rankine:
      return v * 5.0 / 9.0;
    default:
      return v;
  }
}

double FromKelvin(TempUnit unit, double k) {
  switch (unit) {
    case TempUnit::Celsius:
      return k - 273.15;
    case TempUnit::Fahrenheit:
      return k * 9.0 / 5.0 - 459.67;
    case TempUnit::Rankine:
      return k * 9.0 / 5.0;
    default:
      return k;
  }
}

template <typename List>
std::shared_ptr<List> CopyOfNonEmpty(const std::shared_ptr<List>& list) {
  return list && !list->Empty() ? list->Copy() : nullptr;
}

}  // namespace

DDVariable::DDVariable() : classFlags_(std::make_shared<DDClassFlags>()), typeInfo_(std::make_shared<DDTypeInfo>()) {}

DDVariable::~DDVariable() = default;

DDVariable::DDVariable(const DDVariable& other) : DDItem(other) { CopyContent(other); }

std::int32_t DDVariable::ItemKind() const noexcept { return DDItemKind::Variable; }

void DDVariable::CopyContent(const DDVariable& other) {
  classFlags_ = other.classFlags_->Clone();
  typeInfo_ = other.typeInfo_;
  // Both sides are marked, since either may be the first to ask for a change. The flag is mutable
  // so that it can be set on the const original.
  typeInfoShared_ = other.typeInfoShared_ = true;
  value_ = other.value_;
  defaultValue_ = other.defaultValue_;
  constantUnit_ = other.constantUnit_;
  unitText_ = other.unitText_;
  errorText_ = other.errorText_;
  // Just the pointer is copied here, so both variables refer to the same definition object.
  unitVariable_ = other.unitVariable_;
  // An empty list is left to be made when first asked for, as on a new variable.
  relationSources_ = CopyOfNonEmpty(other.relationSources_);
  for (int i = 0; i < 6; ++i) actions_[i] = CopyOfNonEmpty(other.actions_[i]);
  timeStamp_ = other.timeStamp_;
  errorCode_ = other.errorCode_;
  dynAvailTime_ = other.dynAvailTime_;
  staticAvailTime_ = other.staticAvailTime_;
  availableSince_ = other.availableSince_;
  handling_ = other.handling_;
  validity_ = other.validity_;
  available_ = other.available_;
  valueValid_ = other.valueValid_;
  toBeWritten_ = other.toBeWritten_;
  checked_ = other.checked_;
  inRecursion_ = other.inRecursion_;
  inReadRecursion_ = other.inReadRecursion_;
  initialValue_ = other.initialValue_;
}

std::shared_ptr<DDItem> DDVariable::CloneItemImpl() const { return std::shared_ptr<DDVariable>(new DDVariable(*this)); }

std::shared_ptr<DDVariable> DDVariable::Copy() const { return std::shared_ptr<DDVariable>(new DDVariable(*this)); }

// The cast is unchecked: other must be a DDVariable.
void DDVariable::TakeOverContent(const DDItem& other) { CopyContent(static_cast<const DDVariable&>(other)); }

void DDVariable::SetClassFlags(std::shared_ptr<DDClassFlags> flags) {
  classFlags_ = flags ? std::move(flags) : std::make_shared<DDClassFlags>();
}

bool DDVariable::IsDynamic() const { return classFlags_->Item(DDClassFlag::Dynamic); }
bool DDVariable::IsLocal() const { return classFlags_->Item(DDClassFlag::Local); }

bool DDVariable::Handling(std::int32_t index) const {
  CheckIndex(index, 2);
  return (handling_ >> index) & 1u;
}

void DDVariable::SetHandling(std::int32_t index, bool value) {
  CheckIndex(index, 2);
  const auto bit = static_cast<std::uint8_t>(1u << index);
  // From the initial 3, clearing index 0 leaves 2: readable but not writable.
  handling_ = value ? static_cast<std::uint8_t>(handling_ | bit) : static_cast<std::uint8_t>(handling_ & ~bit);
}

// Availability, validity and the error fields stay as they were; a caller that has read a fresh
// value sets them separately.
void DDVariable::SetValue(Variant value) {
  value_ = std::move(value);
  timeStamp_ = DDNowDate();
  initialValue_ = false;
}

const std::shared_ptr<DDTypeInfo>& DDVariable::MutableTypeInfo() {
  // A clone is made only if the sharing came from a copy and another owner still exists. Once one
  // side has taken its clone, the other can find itself the sole owner and keep the original. A
  // type installed by SetTypeInfo clears the flag, so changes to it stay visible to whoever set
  // it.
  if (typeInfoShared_ && typeInfo_.use_count() > 1) typeInfo_ = typeInfo_->Clone();
  typeInfoShared_ = false;
  return typeInfo_;
}

void DDVariable::SetTypeInfo(std::shared_ptr<DDTypeInfo> type) {
  typeInfoShared_ = false;
  typeInfo_ = type ? std::move(type) : std::make_shared<DDTypeInfo>();
}

const std::shared_ptr<DDDefinitionList>& DDVariable::RelationSources() const {
  if (!relationSources_) relationSources_ = std::make_shared<DDDefinitionList>();
  return relationSources_;
}

void DDVariable::SetRelationSources(std::shared_ptr<DDDefinitionList> list) {
  relationSources_ = list ? std::move(list) : std::make_shared<DDDefinitionList>();
}

// The index must be 0 to 5. The returned reference is to the slot itself, so a later SetActionList
// changes what a held reference shows.
const std::shared_ptr<DDItemList>& DDVariable::ActionList(int which) const {
  auto& list = actions_[which];
  if (!list) list = std::make_shared<DDItemList>();
  return list;
}

void DDVariable::SetActionList(int which, std::shared_ptr<DDItemList> list) {
  actions_[which] = list ? std::move(list) : std::make_shared<DDItemList>();
}

bool DDVariable::Available() const {
  if (!available_) return false;
  if (!CanRead() || IsLocal()) return true;
  const std::int32_t seconds = IsDynamic() ? dynAvailTime_ : staticAvailTime_;
  if (seconds <= 0) return true;
  // The product is formed in 64 bits and then capped, because 3,000,000 seconds are 3,000,000,000
  // ms, more than an int32 holds. The cap of 2,147,483,647 ms is a little under 25 days.
  const std::int64_t ms = static_cast<std::int64_t>(seconds) * 1000;
  const auto interval = static_cast<std::int32_t>(std::min<std::int64_t>(ms, std::numeric_limits<std::int32_t>::max()));
  return !IntervalElapsed(availableSince_, DDTickCount(), interval);
}

// Setting true again restarts the availability period. Setting false leaves valueValid_ and the
// recorded tick alone, so the value still counts as once read.
void DDVariable::SetAvailable(bool value) {
  available_ = value;
  if (value) {
    valueValid_ = true;
    availableSince_ = DDTickCount();
  }
}

bool DDVariable::CheckValue(const std::optional<Variant>& candidate, bool strict) const {
  const Variant& value = candidate ? *candidate : value_;
  if (value.IsNull()) return false;
  const std::int32_t code = typeInfo_->TypeCode();
  // This comes after the Null test and before the object, error and array tests, so an uncomputed
  // type refuses nothing but Null.
  if (code < 0) return true;
  if (value.IsObject() || value.IsError() || (value.IsArray() && !value.IsByteArray())) return false;

  if (IsTextType(code)) {
    const auto converted = TryValue([&] { return CStr(value); });
    if (!converted) return false;
    const std::string& text = *converted;
    // Without strict, being convertible to text is enough; size and characters matter only below.
    if (!strict) return true;
    const auto size = typeInfo_->Size();
    if (size > 0 && CodePoints(text) > static_cast<std::size_t>(size)) return false;
    if (code == DDTypeCode::PackedAscii) {
      for (unsigned char c : text) {
        // Lower-case letters are judged as their capitals: 'a' (0x61) counts as 0x41 and passes,
        // while '{' (0x7B) has no capital and fails.
        const unsigned char upper = (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
        if (upper < 0x20 || upper > 0x5F) return false;
      }
    } else if (code == DDTypeCode::BitString) {
      for (char c : text) {
        if (c != '0' && c != '1') return false;
      }
    }
    return true;
  }

  if (!ToNumber(value)) return false;
  if (!strict) return true;
  return CheckStrict(value);
}

bool DDVariable::CheckStrict(const Variant& value) const {
  const DDTypeInfo& type = *typeInfo_;
  const std::int32_t code = type.TypeCode();
  // The dereference relies on CheckValue having already found that the value converts to a number.
  const double number = *ToNumber(value);
  const auto size = type.Size();

  // NaN has to be settled first: comparisons such as less-than are false for it, so the size tests
  // below would let it through.
  if (std::isnan(number) || std::isinf(number)) {
    return (code == DDTypeCode::Float || code == DDTypeCode::Double) && !type.HasLimits();
  }

  switch (code) {
    case DDTypeCode::Integer:
      if (size >= 1 && size <= 7) {
        // Size 2 gives a limit of 32768, so -32768 to 32767 pass. Sizes outside 1 to 7 set no
        // bound here.
        const double limit = std::ldexp(1.0, 8 * size - 1);
        if (number < -limit || number > limit - 1) return false;
      }
      break;
    case DDTypeCode::Unsigned:
    case DDTypeCode::BitEnumerated:
      if (number < 0) return false;
      // Size 1 allows up to 255.
      if (size >= 1 && size <= 7 && number > std::ldexp(1.0, 8 * size) - 1) return false;
      break;
    case DDTypeCode::Enumerated: {
      if (type.EnumValues()->Empty()) return true;
      // Whole-number and range tests come before the cast, because converting a double that does
      // not fit an int32 is undefined behaviour.
      if (number != std::floor(number) || number < std::numeric_limits<std::int32_t>::min() ||
          number > std::numeric_limits<std::int32_t>::max()) {
        return false;
      }
      return type.EnumValues()->Contains(static_cast<std::int32_t>(number));
    }
    case DDTypeCode::Index: {
      const auto& values = type.IndexValues();
      if (!values || values->Empty()) return true;
      // Values are compared as numbers, and entries that are not numeric are passed over. With a
      // non-empty list the result is final; the ranges below are not consulted.
      for (const auto& allowed : *values) {
        const auto n = ToNumber(allowed);
        if (n && *n == number) return true;
      }
      return false;
    }
    default:
      break;
  }

  const bool ranged = code == DDTypeCode::Float || code == DDTypeCode::Double || code == DDTypeCode::Integer ||
                      code == DDTypeCode::Unsigned || code == DDTypeCode::TimeValue;
  if (!ranged || !type.HasLimits()) return true;
  // A float's bounds are compared as the float holds them; the value as given (a typed value is
  // given as the float holds it).
  const bool single = code == DDTypeCode::Float;
  // The ranges are alternatives, and fitting one is enough. With 0 to 10 and 20 to 30, 25 fails
  // the first and passes the second, while 15 fails both.
  for (std::int32_t i = 0; i <= type.LastRangeIndex(); ++i) {
    const Variant min = type.MinValue(i);
    const Variant max = type.MaxValue(i);
    // A missing bound is an infinite one.
    constexpr double kOpen = std::numeric_limits<double>::infinity();
    const double lo = min.IsNull() ? -kOpen : ToNumber(min).value_or(-kOpen);
    const double hi = max.IsNull() ? kOpen : ToNumber(max).value_or(kOpen);
    if (lo == -kOpen && hi == kOpen) continue;  // no range at this index
    // 0.1 held as a float is slightly more than 0.1 as a double, so an unconverted maximum of 0.1
    // would refuse that very value.
    if (number >= AsStored(lo, single) && number <= AsStored(hi, single)) return true;
  }
  return false;
}

Variant DDVariable::FallbackValue() const {
  const DDTypeInfo& type = *typeInfo_;
  const std::int32_t code = type.TypeCode();
  if (IsTextType(code)) return Variant(std::string());
  const Variant zero(std::int32_t{0});
  // Zero also serves a type not yet computed, since CheckValue accepts it there.
  if (CheckValue(zero, true)) return zero;
  if (code == DDTypeCode::Enumerated && !type.EnumValues()->Empty()) {
    return Variant(type.EnumValues()->Item(1)->Value());
  }
  if (code == DDTypeCode::Index && type.IndexValues() && !type.IndexValues()->Empty()) {
    return type.IndexValues()->Item(1);
  }
  // Bounds are tried in index order, minimum before maximum. With ranges 20 to 30 and then 5 to
  // 10, the result is 20.
  for (std::int32_t i = 0; i <= type.LastRangeIndex(); ++i) {
    const Variant min = type.MinValue(i);
    if (!min.IsNull() && CheckValue(min, true)) return min;
    const Variant max = type.MaxValue(i);
    if (!max.IsNull() && CheckValue(max, true)) return max;
  }
  return zero;
}

// The unit text is not changed here. The caller has to set the new unit itself, or a second call
// would convert the converted value again.
bool DDVariable::ConvertUnit(const std::string& newUnit, bool difference) {
  const TempUnit from = ParseTempUnit(unitText_);
  const TempUnit to = ParseTempUnit(newUnit);
  if (from == TempUnit::None || to == TempUnit::None) return false;
  const auto number = ToNumber(value_);
  // Empty and text values are refused even where they would convert to a number.
  if (!number || value_.IsEmpty() || value_.IsString()) return false;
  // Equal units count as converted, but the value and its time stamp stay untouched.
  if (from == to) return true;
  // For a difference, the point where zero lands is taken off again. 5 degrees Celsius give 41
  // Fahrenheit, zero gives 32, and 41 - 32 = 9.
  const double zero = difference ? FromKelvin(to, ToKelvin(from, 0.0)) : 0.0;
  SetConvertedValue(FromKelvin(to, ToKelvin(from, *number)) - zero);
  return true;
}

void DDVariable::SetConvertedValue(double value) {
  const bool single = typeInfo_ && typeInfo_->TypeCode() == DDTypeCode::Float;
  SetValue(single ? Variant(static_cast<float>(value)) : Variant(value));
}

// Relation sources, action lists, time stamp, availability times and recursion guards take no
// part. The availability flag is compared as set, so the answer does not change as time passes.
// Copies that still share their type information skip its full comparison.
bool DDVariable::IsEqual(const DDItem& other) const {
  const auto* v = dynamic_cast<const DDVariable*>(&other);
  if (!v || !BaseEquals(other)) return false;
  return SameValue(value_, v->value_) && SameValue(defaultValue_, v->defaultValue_) && validity_ == v->validity_ &&
         available_ == v->available_ && valueValid_ == v->valueValid_ && toBeWritten_ == v->toBeWritten_ &&
         checked_ == v->checked_ && initialValue_ == v->initialValue_ && handling_ == v->handling_ &&
         errorCode_ == v->errorCode_ && errorText_ == v->errorText_ && unitText_ == v->unitText_ &&
         constantUnit_ == v->constantUnit_ && DDDefinition::Same(unitVariable_, v->unitVariable_) &&
         classFlags_->SameFlags(*v->classFlags_) && (typeInfo_ == v->typeInfo_ || typeInfo_->IsEqual(*v->typeInfo_));
}

std::string DDVariable::TraceText(std::int32_t level) const {
  std::string text = Cat("Var:", NameText());
  if (level >= 1) text += Cat("=", TraceValueText(value_));
  if (level >= 2) {
    // Avail shows the flag as set, so a variable whose time has run out still prints 1.
    text += Cat(" [Avail=", available_ ? "1" : "0", " TBW=", toBeWritten_ ? "1" : "0", " Valid=", validity_ ? "1" : "0",
                " Chk=", checked_ ? "1" : "0", " Err=", std::to_string(errorCode_),
                " Type=", std::to_string(typeInfo_->TypeCode()), "]");
  }
  return text;
}

}  // namespace qv
