/*
 * Decides whether a typed text may be written and converts it to the value to write. Validate
 * picks a check by the variable's value class; each check parses the text, tests it against limits
 * and ranges, and stores the result only on success, so a refused entry leaves the previous value
 * in place. Refusals go through Refuse, which lets AppendRangeText add the permitted ranges to the
 * message. The checker keeps references to the ranges and texts, so both must outlive it.
 * EncodeDateTime separately packs a checked date or time into the integer that is written.
 */
#include "controls/parameditview/EditEntryCheck.h"

#include <cmath>
#include <limits>

#include "controls/base/CQXDtmBase.h"
#include "controls/common/display/NumberText.h"
#include "interfaces/layoutmodel/LayoutModelTypes.h"

namespace qv::display {

using namespace qv::layout;

namespace {

// Lets InPairs treat dates like numbers. It must stand before the template, whose lookup in this
// unnamed namespace finds only earlier declarations.
bool operator<(const CDateTimeValue& a, const CDateTimeValue& b) { return a.Compare(b) < 0; }

template <class Pairs, class Value>
bool InPairs(const Pairs& pairs, const Value& value) {
  // No pairs means no restriction. Otherwise one matching pair is enough and both bounds belong to
  // it: with 0 to 10 and 20 to 30, the values 10 and 20 pass and 15 does not.
  if (pairs.empty()) return true;
  for (const auto& [min, max] : pairs)
    if (!(value < min) && !(max < value)) return true;
  return false;
}

// The code points of a UTF-8 text; nothing for a text that is no UTF-8.
std::optional<std::u32string> CodePoints(const std::string& text) {
  std::u32string points;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the sequence length; a continuation byte in this place gives
    // 0 and ends the decoding.
    const std::size_t length = lead < 0x80         ? 1
                               : (lead >> 5) == 6  ? 2
                               : (lead >> 4) == 14 ? 3
                               : (lead >> 3) == 30 ? 4
                                                   : 0;
    if (length == 0 || i + length > text.size()) return std::nullopt;
    // The mask keeps the lead byte's payload, and each further byte adds 6 bits. For "é", bytes C3
    // A9, 0xC3 & 0x1F is 3, and 3 * 64 + 41 gives 233.
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    points.push_back(point);
    i += length;
  }
  return points;
}

}  // namespace

// The control loads the texts at set-up and again on a language change, each time before it
// rebuilds the range text.
void EntryTexts::Load(const CBaseDisplayCtrl& base) {
  range = base.GetGuiLabel("toolInfoRange");
  ranges = base.GetGuiLabel("toolInfoRanges");
  rangeTo = base.GetGuiLabel("toolInfoRangeTo");
  rangeRest = base.GetGuiLabel("toolInfoRangeRest");
  pressEnter = base.GetGuiLabel("toolInfoPressEnter");
  outOfRange = base.GetGuiLabel("toolInfoOutOfRange");
  invalidCharacter = base.GetGuiLabel("toolInfoInvalidCharacter");
  charactersAllowed = base.GetGuiLabel("toolInfoCharactersAllowed");
  ascii8BitAllowed = base.GetGuiLabel("toolInfoAscii8BitAllowed");
  dateFormat = base.GetGuiLabel("toolInfoDateFormat");
}

bool CheckTextCharacters(std::int32_t varType, const std::string& text) {
  const auto points = CodePoints(text);
  if (!points) return false;
  // In a packed string "_" (95) passes and "a" (97) does not; elsewhere "é" (233) passes and the
  // euro sign (8364) does not. An empty text passes.
  const char32_t highest = varType == TYPE_DD_VISIBLE_STR_PACKED ? 95 : 255;
  for (const char32_t c : *points)
    if (c < 32 || c > highest) return false;
  return true;
}

EntryVerdict CEditEntryCheck::Validate(const std::string& text, EnteredValue& value) const {
  switch (ValueClassOf(ranges_.Binding().GetVarType())) {
    case ValueClass::Floating:
      return CheckFloating(text, value);
    case ValueClass::Signed:
      return CheckWhole(text, value, true);
    case ValueClass::Unsigned:
      return CheckWhole(text, value, false);
    case ValueClass::DateTime:
      return CheckDate(text, value);
    case ValueClass::String:
      return CheckText(text, value);
    // A class without a check is accepted as it is: the empty verdict returned below means Valid,
    // and value stays untouched.
    case ValueClass::Other:
      break;
  }
  return {};
}

EntryVerdict CEditEntryCheck::Refuse(const std::string& message, bool beep) const {
  return {EntryVerdict::Refused, beep, AppendRangeText(message)};
}

EntryVerdict CEditEntryCheck::CheckFloating(const std::string& text, EnteredValue& value) const {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  // These spellings are tried before the number check and bypass limits and ranges. Without the
  // switch they are treated like any other text.
  if (writeIeee_) {
    std::optional<double> special;
    if (text == CQXDtmBase::ccInfinitePlus || text == CQXDtmBase::ccInfinitePlusShort) special = kInfinity;
    if (text == CQXDtmBase::ccInfiniteMinus || text == CQXDtmBase::ccInfiniteMinusShort) special = -kInfinity;
    if (text == CQXDtmBase::ccNaN) special = std::numeric_limits<float>::quiet_NaN();
    if (special) {
      value.floating = *special;
      return {};
    }
  }
  // The text is tested as typed, and only then is its decimal separator replaced for parsing.
  const auto parsed = IsNumberText(text) ? ParseDoubleText(ReplaceDecimalSeparator(text)) : std::nullopt;
  if (!parsed) return {EntryVerdict::NotANumber, true, {}};
  const auto& limits = ranges_.Limits();
  if (*parsed < limits.doubleMin || *parsed > limits.doubleMax || !ranges_.InFloatingRanges(*parsed))
    return Refuse(texts_.outOfRange, true);
  value.floating = *parsed;
  return {};
}

EntryVerdict CEditEntryCheck::CheckWhole(const std::string& text, EnteredValue& value, bool isSigned) const {
  // Only an empty text counts as no number here. One that does not parse, such as "1x", leaves
  // inRange false and is refused with the range tool tip.
  if (text.empty()) return {EntryVerdict::NotANumber, true, {}};
  const auto& limits = ranges_.Limits();
  // Decimal digits only, as the edit's whole-number read takes them: "0x10" is refused.
  const auto parsed = ParseDecimalIntegerText(text);
  bool inRange = false;
  if (parsed && isSigned) {
    inRange = *parsed >= limits.signedMin && *parsed <= limits.signedMax && text.size() <= 175 &&
              InPairs(ranges_.whole, *parsed);
  } else if (parsed) {
    // The tests run in this order so that the cast sees only values within the limits; -1 would
    // otherwise turn into 4294967295. The length counts too: "000000000007" has 12 characters and
    // is refused although 7 may be in range.
    inRange = *parsed >= 0 && *parsed >= limits.unsignedMin && *parsed <= limits.unsignedMax && text.size() <= 11 &&
              InPairs(ranges_.positive, static_cast<std::uint32_t>(*parsed));
  }
  if (!inRange) return Refuse(texts_.outOfRange, true);
  if (isSigned) value.whole = static_cast<std::int32_t>(*parsed);
  else value.positive = static_cast<std::uint32_t>(*parsed);
  return {};
}

EntryVerdict CEditEntryCheck::CheckDate(const std::string& text, EnteredValue& value) const {
  const std::int32_t varType = ranges_.Binding().GetVarType();
  const auto& locale = DisplayLocale();
  // Parsing goes into a local value, so a failed attempt leaves value.date alone.
  CDateTimeValue entered;
  if (entered.FromText(varType, text, locale.shortDate, locale.timeFormat, locale.timeSeparator, locale.am,
                       locale.pm) &&
      InPairs(ranges_.dates, entered)) {
    value.date = entered;
    return {};
  }
  // Only a plain date explains its format. Other date and time types are refused with an empty
  // tool tip, as AppendRangeText adds nothing for this class.
  if (varType == TYPE_DD_DATE) return Refuse(texts_.outOfRange + "\r\n\r\n" + texts_.dateFormat, false);
  return Refuse({}, false);
}

EntryVerdict CEditEntryCheck::CheckText(const std::string& text, EnteredValue& value) const {
  const std::int32_t varType = ranges_.Binding().GetVarType();
  const auto points = CodePoints(text);
  // Length is counted in characters, so "é" counts once despite its two bytes. A text that is not
  // UTF-8 is counted in bytes and then refused by CheckTextCharacters.
  const std::size_t length = points ? points->size() : text.size();
  if (length > textLimit_) return Refuse(texts_.outOfRange, true);
  // For a text the positive pairs hold permitted lengths, not values.
  if (!InPairs(ranges_.positive, static_cast<std::uint32_t>(length)) || !CheckTextCharacters(varType, text)) {
    const std::string& allowed =
        varType == TYPE_DD_VISIBLE_STR_PACKED ? texts_.charactersAllowed : texts_.ascii8BitAllowed;
    return Refuse(texts_.invalidCharacter + "\r\n" + allowed, false);
  }
  value.text = text;
  return {};
}

std::size_t CEditEntryCheck::RangeCount() const {
  switch (ValueClassOf(ranges_.Binding().GetVarType())) {
    case ValueClass::Floating:
      return ranges_.floating.size();
    case ValueClass::Signed:
      return ranges_.whole.size();
    case ValueClass::Unsigned:
      return ranges_.positive.size();
    case ValueClass::DateTime:
      return ranges_.dates.size();
    // Texts count as having no ranges, although their length pairs may exist; AppendRangeText
    // shows their length limit instead.
    default:
      return 0;
  }
}

std::string CEditEntryCheck::RangeBoundText(std::size_t index) const {
  // Bounds are numbered across the pairs: index 3 is the maximum of pair 1.
  const std::size_t pair = index / 2;
  if (pair >= RangeCount()) return {};
  const bool maximum = index % 2 == 1;
  Variant bound;
  switch (ValueClassOf(ranges_.Binding().GetVarType())) {
    case ValueClass::Floating: {
      const auto& [min, max] = ranges_.floating[pair];
      bound = Variant(maximum ? max : min);
      break;
    }
    case ValueClass::Signed: {
      const auto& [min, max] = ranges_.whole[pair];
      bound = Variant(static_cast<std::int32_t>(maximum ? max : min));
      break;
    }
    case ValueClass::Unsigned: {
      const auto& [min, max] = ranges_.positive[pair];
      // 64 bits keep a bound such as 4000000000 positive, which a signed 32-bit value could not
      // hold.
      bound = Variant(static_cast<std::int64_t>(maximum ? max : min));
      break;
    }
    default:
      return {};
  }
  std::string text;
  ranges_.Binding().FormatValueText(text, bound);
  return text;
}

std::string CEditEntryCheck::AppendRangeText(std::string text) const {
  const ValueClass kind = ValueClassOf(ranges_.Binding().GetVarType());
  const bool numeric = kind == ValueClass::Floating || kind == ValueClass::Signed || kind == ValueClass::Unsigned;
  if (!numeric && kind != ValueClass::String) return text;
  const std::size_t count = numeric ? RangeCount() : 0;
  // Without ranges the message goes back unchanged, before any separator is added.
  if (numeric && count == 0) return text;
  if (!text.empty()) text += "\r\n\r\n";
  if (kind == ValueClass::String) return text + texts_.rangeTo + std::to_string(textLimit_) + texts_.rangeRest;
  text += count > 1 ? texts_.ranges + "\r\n" : texts_.range;
  // Even indexes are minima and odd ones maxima. The pairs 0 to 10 and 20 to 30 give the heading
  // and then the lines "0 .. 10" and "20 .. 30"; a single pair follows its heading on the same
  // line.
  for (std::size_t i = 0; i < 2 * count; ++i) {
    if (i % 2 == 1) text += " .. ";
    else if (i > 0) text += "\r\n";
    text += RangeBoundText(i);
  }
  return text;
}

Variant EncodeDateTime(std::int32_t varType, const CDateTimeValue& value) {
  const std::int64_t day = value.GetDayNumber();
  // Milliseconds since midnight. The fraction counts 1/32 milliseconds, so dividing by 32 drops
  // what is below one millisecond.
  const std::int64_t ms =
      ((static_cast<std::int64_t>(value.hour) * 60 + value.minute) * 60 + value.second) * 1000 + value.fraction / 32;
  switch (varType) {
    case TYPE_DD_DATE:
      // Day and month are kept from zero and written from one. 5 March 2024 is held as day 4,
      // month 2 and becomes 5 * 65536 + 3 * 256 + 124 = 328572.
      return Variant(
          static_cast<std::int32_t>((value.day + 1) * 65536 + (value.month + 1) * 256 + (value.year - 1900)));
    case TYPE_DD_TIME: {
      // A day from kDay1984 on is counted from there; an earlier one keeps its number. The count
      // fills the low 16 bits below the milliseconds: 1000 ms on count 2 give 65536002.
      const std::int64_t count = (day > kDay1984 - 1 ? day - kDay1984 : day) & 0xFFFF;
      return Variant(ms * 65536 + count);
    }
    case TYPE_DD_DATETIME: {
      // Seconds and milliseconds reach at most 59999 and so fit 16 bits. Five single bytes follow,
      // ending with the year, which makes 7 bytes in all and leaves the sign bit clear.
      std::uint64_t packed = static_cast<std::uint64_t>(value.second * 1000 + value.fraction / 32) & 0xFFFF;
      for (const std::int32_t byte : {value.minute, value.hour, value.day + 1, value.month + 1, value.year - 1900})
        packed = (packed << 8) | (static_cast<std::uint64_t>(byte) & 0xFF);
      return Variant(static_cast<std::int64_t>(packed));
    }
    case TYPE_DD_TIMEVALUE: {
      const std::int64_t days = day > kDay1972 - 1 ? day - kDay1972 : day;
      // The unit is 1/32 millisecond, 32000 to the second, so the fraction is added undivided: one
      // second after midnight on day 0 gives 32000.
      return Variant((((days * 24 + value.hour) * 60 + value.minute) * 60 + value.second) * 32000 + value.fraction);
    }
    case TYPE_DD_DURATION:
      // Laid out like a time, but the day number is a plain count with no starting date taken off:
      // day number 1 and one second give 65536001.
      return Variant(ms * 65536 + (day & 0xFFFF));
    default:
      return Variant();
  }
}

}  // namespace qv::display
