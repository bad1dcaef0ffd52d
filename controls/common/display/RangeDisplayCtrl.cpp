/*
 * Keeps the allowed ranges of a control and tests a value text against them. The binding's data
 * type gives a value class, which picks the list SetRange fills and the way IsInRange parses the
 * text. The binding must therefore be loaded, and the default limits set, before SetRange, which
 * fills empty bounds from those limits. An empty list accepts what the type's own checks let
 * through.
 */
#include "controls/common/display/RangeDisplayCtrl.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "controls/base/CQXDtmBase.h"
#include "controls/common/display/NumberText.h"
#include "interfaces/layoutmodel/LayoutModelTypes.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/StoredPrecision.h"
#include "platform/com/errors/IgnoreErrors.h"

namespace qv::display {

using namespace qv::layout;

namespace {

// Counts UTF-8 characters by leaving out continuation bytes (binary 10xxxxxx), so "ä" with its two
// bytes counts as one.
std::size_t Characters(const std::string& text) {
  std::size_t count = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

template <class Pairs, class Value>
bool InPairs(const Pairs& pairs, const Value& value) {
  // No pairs means no restriction; without this line the loop would refuse every value.
  if (pairs.empty()) return true;
  for (const auto& [min, max] : pairs)
    if (min <= value && value <= max) return true;
  return false;
}

}  // namespace

ValueClass ValueClassOf(std::int32_t varType) {
  switch (varType) {
    case TYPE_DD_FLOAT:
    case TYPE_DD_DOUBLE:
      return ValueClass::Floating;
    case TYPE_DD_INT8:
    case TYPE_DD_INT16:
    case TYPE_DD_INT24:
    case TYPE_DD_INT32:
      return ValueClass::Signed;
    case TYPE_DD_UINT8:
    case TYPE_DD_UINT16:
    case TYPE_DD_UINT24:
    case TYPE_DD_UINT32:
    case TYPE_DD_ULONG:
    case TYPE_DD_INDEX:
      return ValueClass::Unsigned;
    case TYPE_DD_DATE:
    case TYPE_DD_TIME:
    case TYPE_DD_DATETIME:
    case TYPE_DD_TIMEVALUE:
    case TYPE_DD_DURATION:
      return ValueClass::DateTime;
    case TYPE_DD_VISIBLE_STR:
    case TYPE_DD_VISIBLE_STR_PACKED:
    case TYPE_DD_PASSWORD:
      return ValueClass::String;
    default:
      // Tests an interval of type codes, so a code placed between these two ends becomes Floating.
      // What is left over is Other, which IsInRange accepts with any text.
      return varType >= TYPE_DD_INT8_FP && varType <= TYPE_DD_UINT32_FP ? ValueClass::Floating : ValueClass::Other;
  }
}

void CRangeDisplayCtrl::SetRange(const Variant& ranges) {
  // Set even when the argument is no usable array. From then on IsInRange no longer holds a
  // floating value to the type's default limits, while the lists keep what they had.
  rangesGiven_ = true;
  if (!ranges.IsArray() || ranges.IsByteArray()) return;
  const std::int32_t varType = binding_.GetVarType();
  const ValueClass kind = ValueClassOf(varType);
  switch (kind) {
    case ValueClass::Floating:
      floating.clear();
      break;
    case ValueClass::Signed:
      whole.clear();
      break;
    case ValueClass::Unsigned:
    case ValueClass::String:
      positive.clear();
      break;
    case ValueClass::DateTime:
      dates.clear();
      break;
    case ValueClass::Other:
      return;
  }
  const auto& items = ranges.AsArray().Items();
  const auto& limits = Limits();
  // A pair whose maximum is missing cannot be read and is skipped.
  for (std::size_t i = 0; i + 1 < items.size(); i += 2) {
    const Variant& min = items[i];
    const Variant& max = items[i + 1];
    // A pair without bounds restricts nothing. If it is the sole pair, the list stays empty and
    // lets everything pass.
    if (min.IsEmpty() && max.IsEmpty()) continue;
    switch (kind) {
      case ValueClass::Floating: {
        const auto lo = min.IsEmpty() ? std::optional<double>(limits.doubleMin) : TryValue([&] { return CDbl(min); });
        const auto hi = max.IsEmpty() ? std::optional<double>(limits.doubleMax) : TryValue([&] { return CDbl(max); });
        // A bound that cannot be converted drops its whole pair, not just one end.
        if (lo && hi) floating.emplace_back(*lo, *hi);
        break;
      }
      case ValueClass::Signed: {
        const auto lo =
            min.IsEmpty() ? std::optional<std::int64_t>(limits.signedMin) : TryValue([&] { return CLngLng(min); });
        const auto hi =
            max.IsEmpty() ? std::optional<std::int64_t>(limits.signedMax) : TryValue([&] { return CLngLng(max); });
        if (lo && hi) whole.emplace_back(*lo, *hi);
        break;
      }
      case ValueClass::Unsigned:
      case ValueClass::String: {
        // For strings the pair limits the length, so a missing maximum becomes kTextLimit: {2,
        // empty} is stored as 2 to 8192.
        const std::uint32_t upper =
            kind == ValueClass::String ? static_cast<std::uint32_t>(kTextLimit) : limits.unsignedMax;
        const auto lo =
            min.IsEmpty() ? std::optional<std::int64_t>(limits.unsignedMin) : TryValue([&] { return CLngLng(min); });
        const auto hi = max.IsEmpty() ? std::optional<std::int64_t>(upper) : TryValue([&] { return CLngLng(max); });
        if (lo && hi) positive.emplace_back(static_cast<std::uint32_t>(*lo), static_cast<std::uint32_t>(*hi));
        break;
      }
      case ValueClass::DateTime: {
        CDateTimeValue lo = DateMin(), hi = DateMax();
        // An empty bound keeps the default set above. The break leaves the switch, so an
        // unreadable date drops this pair and the loop goes on with the next.
        if (!min.IsEmpty() && !lo.FromVariant(varType, min)) break;
        if (!max.IsEmpty() && !hi.FromVariant(varType, max)) break;
        dates.emplace_back(lo, hi);
        break;
      }
      case ValueClass::Other:
        break;
    }
  }
}

bool CRangeDisplayCtrl::LengthInRange(std::size_t length) const {
  // Clamped before the cast, because a length above 32 bits would wrap to a small number and could
  // pass.
  return InPairs(positive, static_cast<std::uint32_t>(std::min<std::size_t>(length, UINT32_MAX)));
}

bool CRangeDisplayCtrl::InFloatingRanges(double number) const {
  if (floating.empty()) return true;
  const bool single = binding_.GetVarType() == TYPE_DD_FLOAT;
  // The number and both bounds are brought to the same precision. As a float, 0.1 is about
  // 0.1000000015, which would miss a maximum of 0.1 held as a double.
  const double held = AsStored(number, single);
  return std::any_of(floating.begin(), floating.end(), [&](const auto& pair) {
    return AsStored(pair.first, single) <= held && held <= AsStored(pair.second, single);
  });
}

bool CRangeDisplayCtrl::IsInRange(const std::string& text, std::size_t maxLength) const {
  const std::int32_t varType = binding_.GetVarType();
  const auto& limits = Limits();
  switch (ValueClassOf(varType)) {
    case ValueClass::Floating: {
      double x = 0;
      // The infinity texts come first because IsNumberText refuses their letters.
      if (text == CQXDtmBase::ccInfinitePlusShort || text == CQXDtmBase::ccInfinitePlus) {
        x = std::numeric_limits<double>::infinity();
      } else if (text == CQXDtmBase::ccInfiniteMinusShort || text == CQXDtmBase::ccInfiniteMinus) {
        x = -std::numeric_limits<double>::infinity();
      } else {
        if (!IsNumberText(text)) return false;
        const auto parsed = ParseDoubleText(ReplaceDecimalSeparator(text));
        if (!parsed) return false;
        x = *parsed;
      }
      // Applies until SetRange is first called; afterwards the pairs alone decide, so an infinity
      // passes when there are none.
      if (!rangesGiven_ && !(limits.doubleMin <= x && x <= limits.doubleMax)) return false;
      return InFloatingRanges(x);
    }
    case ValueClass::Signed: {
      if (text.empty() || text.size() > 175) return false;
      const auto value = ParseIntegerText(text);
      // Unlike the floating case, the type's limits hold here even when ranges were given.
      if (!value || *value < limits.signedMin || *value > limits.signedMax) return false;
      return InPairs(whole, *value);
    }
    case ValueClass::Unsigned: {
      // The length includes blanks, so a padded small number can be refused before it is parsed.
      if (text.empty() || text.size() > 11) return false;
      const auto value = ParseIntegerText(text);
      // Runs before the cast to 32 bits, where -1 would turn into 4294967295.
      if (!value || *value < 0 || *value < limits.unsignedMin || *value > limits.unsignedMax) return false;
      return InPairs(positive, static_cast<std::uint32_t>(*value));
    }
    case ValueClass::DateTime: {
      const auto& locale = DisplayLocale();
      CDateTimeValue value;
      // The text is read with the current locale patterns at each call, so a locale change acts on
      // existing controls.
      if (!value.FromText(varType, text, locale.shortDate, locale.timeFormat, locale.timeSeparator, locale.am,
                          locale.pm))
        return false;
      if (dates.empty()) return true;
      for (const auto& [min, max] : dates)
        if (min.Compare(value) <= 0 && value.Compare(max) <= 0) return true;
      return false;
    }
    case ValueClass::String:
      // maxLength matters to strings alone and counts characters, not bytes.
      if (maxLength < Characters(text)) return false;
      return IsValidText(text);
    case ValueClass::Other:
      return true;
  }
  return true;
}

bool CRangeDisplayCtrl::IsValidText(const std::string& text) const {
  const std::int32_t varType = binding_.GetVarType();
  // Reached by direct callers only, since IsInRange handles dates in its own branch. It takes the
  // fixed formats of IsValidDateText, not the locale's pattern.
  if (varType == TYPE_DD_DATE) return IsValidDateText(text);
  if (!LengthInRange(Characters(text))) return false;
  // Codes 32 to 95 run from the blank to the underscore: capitals and digits pass, while "a" (97)
  // and bytes of multi-byte characters fail.
  if (varType == TYPE_DD_VISIBLE_STR_PACKED)
    for (const char c : text)
      if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 95) return false;
  return true;
}

}  // namespace qv::display
