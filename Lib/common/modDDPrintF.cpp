/*
 * Turns values and description texts into display text. Prompts are scanned for conversions; each
 * is parsed into a Conversion, looked up in the caller's collection and passed to the shared
 * number formatters. Typed values are dispatched on their type code instead: numbers are scaled
 * first, then formatted directly or through a pattern derived from the C format. No state is kept
 * between calls, but some functions hand results back by changing their reference arguments.
 * Errors are raised to the caller, except that prompt expansion swallows those of its conversions.
 */
#include "Lib/common/modDDPrintF.h"

#include <cmath>
#include <cstdio>

#include "interfaces/dd/LibraryItemNames.h"
#include "platform/automation/CFormat.h"
#include "platform/automation/Collection.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/HartFloat.h"
#include "platform/automation/NumberFormat.h"
#include "platform/automation/OleDate.h"
#include "platform/automation/Utf8Text.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDArray.h"
#include "platform/fieldtypes/DDArrayElement.h"
#include "platform/fieldtypes/DDArrayElementList.h"
#include "platform/fieldtypes/DDBitEnumValue.h"
#include "platform/fieldtypes/DDBitEnumValueList.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDEnumValueList.h"
#include "platform/fieldtypes/DDMenu.h"
#include "platform/fieldtypes/DDMenuItem.h"
#include "platform/fieldtypes/DDMenuItemList.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {
namespace {

constexpr const char* kSource = "modDDPrintF";

// Widths count code points, not bytes, so a text with accented letters is padded to the same
// number of characters as a plain one.
std::size_t TextLength(const std::string& text) { return CodePointCount(text); }

// Only lengthens: a text already at or over the width is returned uncut, and a width of -1 (none
// given) means no padding.
std::string Padded(std::string text, std::int32_t width, bool zero) {
  const std::size_t length = TextLength(text);
  if (width > 0 && length < static_cast<std::size_t>(width)) {
    text.insert(0, static_cast<std::size_t>(width) - length, zero ? '0' : ' ');
  }
  return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiAlnum(char c) { return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The digit run at pos (moved behind it); -1 when there is none.
std::int32_t ReadNumber(const std::string& text, std::size_t& pos) {
  const std::size_t start = pos;
  std::int64_t value = 0;
  while (pos < text.size() && IsDigit(text[pos])) {
    // Further digits are consumed but ignored once nine are taken, so the result is at most
    // 999999999 and fits the 32-bit return type.
    if (value < 100000000) value = value * 10 + (text[pos] - '0');
    ++pos;
  }
  return pos == start ? -1 : static_cast<std::int32_t>(value);
}

std::string TrimBlanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// One parsed conversion. Width and precision of -1 mean "not given", which the formatters treat
// differently from 0; a type of '\0' means plain text.
struct Conversion {
  bool zero = false;
  std::int32_t width = -1;
  std::int32_t precision = -1;
  char type = '\0';
  std::string name;
};

std::string Convert(const Conversion& spec, const std::shared_ptr<Collection>& colData) {
  if (!colData) RaiseVbError(VbErrorCode::ObjectNotSet, kSource);
  // Type L shows the label of a variable: "%[L]{speed}" reads the key "speedLABEL".
  const std::string key = spec.type == 'L' ? spec.name + "LABEL" : spec.name;
  // An empty name has to raise, because FormatDDString relies on that failure to turn "%%" into
  // "%".
  if (key.empty()) RaiseVbError(VbErrorCode::InvalidProcedureCall, kSource);
  const Variant& value = colData->Item(Variant(key));
  switch (spec.type) {
    case 'd':
    case 'i':
    case 'u':
      return FormatDecimal(CLng(value), spec.width, spec.zero);
    case 'o':
      return IntToBaseText(CLng(value), 8, spec.width, spec.zero, false);
    case 'x':
      return IntToBaseText(CLng(value), 16, spec.width, spec.zero, false);
    case 'X':
      return IntToBaseText(CLng(value), 16, spec.width, spec.zero, true);
    case 'f':
      return FormatFixed(CDbl(value), spec.width, spec.precision, spec.zero);
    case 'g':
    case 'G': {
      const double number = CDbl(value);
      std::string text = FormatFixed(number, spec.width, spec.precision, spec.zero);
      // Falls back to exponent form only when a width above 6 is given and the fixed text does not
      // fit it. With "%[8.2g]", 12345678.5 gives the 11 characters of "12345678.50" and so
      // switches. Without a width the fixed text stays.
      if (static_cast<std::int64_t>(TextLength(text)) > spec.width && spec.width > 6) {
        text = FormatExponent(number, spec.width, spec.precision, spec.zero);
      }
      return text;
    }
    case 'e':
    case 'E':
      return FormatExponent(CDbl(value), spec.width, spec.precision, spec.zero);
    default:
      return CStr(value);
  }
}

bool IsWholeKind(int kind) {
  return kind == VT_EMPTY || kind == VT_I2 || kind == VT_I4 || kind == VT_UI1 || kind == VT_BOOL || kind == VT_I8;
}

// factor * value with the kind the product has in the original's arithmetic: whole numbers stay
// whole, a Single with whole numbers or Singles stays Single, everything else is Double.
Variant ScaledValue(const Variant& factor, const Variant& value) {
  const int a = factor.VarType();
  const int b = value.VarType();
  if (IsWholeKind(a) && IsWholeKind(b)) {
    const double product = CDbl(factor) * CDbl(value);
    // 9.0e15 lies just below 2^53, up to which a double holds every whole number exactly, so the
    // cast loses nothing. Larger products stay Double.
    if (std::fabs(product) < 9.0e15) return Variant(static_cast<std::int64_t>(product));
    return Variant(product);
  }
  if ((a == VT_R4 || IsWholeKind(a)) && (b == VT_R4 || IsWholeKind(b))) {
    // The product is formed in double and rounded once to Single. Returning the double would bring
    // the Single's rounding error into the text: 0.1f times 3 is about 0.3000000045 there.
    return Variant(static_cast<float>(CDbl(factor) * CDbl(value)));
  }
  return Variant(CDbl(factor) * CDbl(value));
}

// Only Single and Double can hold NaN or infinity, so the kind is checked before RealValue is
// read.
bool IsSpecialNumber(const Variant& value) {
  const int kind = value.VarType();
  return (kind == VT_R4 || kind == VT_R8) && IsNaNOrInf(value.RealValue());
}

std::string LanguageTagOfCode(const std::string& code) {
  if (code == "033") return "fr";
  if (code == "049") return "de";
  if (code == "039") return "it";
  if (code == "034") return "es";
  if (code == "001") return "en";
  // An unlisted code becomes the tag itself, so a segment marked "|081" can still be selected with
  // the language "081".
  return code;
}

}  // namespace

std::string IeeeSpecialText(double value) {
  if (IsNaN(value)) return "IEEE#: NOT A NUMBER";
  if (IsPositiveInfinity(value)) return "IEEE#: +INFINITE";
  if (IsNegativeInfinity(value)) return "IEEE#: -INFINITE";
  return {};
}

std::string FormatDDString(const std::string& Prompt, const std::shared_ptr<Collection>& colData) {
  const std::string& p = Prompt;
  const std::size_t n = p.size();
  std::string out;
  std::size_t pos = 0;
  // Each pass copies the text up to the next "%" and handles one conversion. pos may equal n after
  // a conversion at the very end; the search then finds nothing and an empty tail is appended.
  while (pos <= n) {
    const std::size_t percent = p.find('%', pos);
    if (percent == std::string::npos) {
      out.append(p, pos, std::string::npos);
      break;
    }
    out.append(p, pos, percent - pos);
    std::size_t cur = percent + 1;
    Conversion spec;
    bool unclosed = false;
    // Bracket layout is zero flag, width, "." and precision, type. "%[05d]{count}" with count 42
    // reads zero = true, width 5, type d, and gives "00042".
    if (cur < n && p[cur] == '[') {
      ++cur;
      if (cur < n && p[cur] == '0') {
        spec.zero = true;
        ++cur;
      }
      if (!(cur < n && p[cur] == '.')) spec.width = ReadNumber(p, cur);
      if (cur < n && p[cur] == '.') {
        ++cur;
        spec.precision = ReadNumber(p, cur);
      }
      if (cur < n && p[cur] != ']') spec.type = p[cur++];
      // Whatever stands between the type character and the "]" is skipped without effect.
      const std::size_t close = p.find(']', cur);
      if (close == std::string::npos) {
        unclosed = true;
      } else {
        cur = close + 1;
      }
    }
    if (!unclosed) {
      if (cur < n && p[cur] == '{') {
        ++cur;
        while (cur < n && p[cur] == ' ') ++cur;
        const std::size_t close = p.find('}', cur);
        if (close == std::string::npos) {
          unclosed = true;
        } else {
          spec.name = TrimBlanks(p.substr(cur, close - cur));
          cur = close + 1;
        }
      } else {
        // A name without braces ends at the first character that is not an ASCII letter or digit.
        // A key with an underscore or a blank therefore needs the braces.
        const std::size_t start = cur;
        while (cur < n && IsAsciiAlnum(p[cur])) ++cur;
        spec.name = p.substr(start, cur - start);
      }
    }
    if (unclosed) {
      out += '%';
      // Scanning resumes right behind the "%", not at the end of the text, so the rest is copied
      // as plain text and later conversions in it are still expanded.
      pos = percent + 1;
      continue;
    }
    try {
      out += Convert(spec, colData);
    } catch (const std::exception&) {
      // For "%%" the first sign has an empty name and fails; cur stands on the second, which is
      // copied once and stepped over so that it does not open a conversion of its own.
      if (cur < n && p[cur] == '%') {
        out += '%';
        ++cur;
      }
    }
    pos = cur;
  }
  return out;
}

std::string IntToBaseText(std::int32_t value, std::int32_t base, std::int32_t width, bool zero, bool upperCase) {
  const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
  // A negative value shows its 32-bit two's complement, as the C printf does.
  std::uint32_t rest = static_cast<std::uint32_t>(value);
  const auto b = static_cast<std::uint32_t>(base);
  std::string text;
  // The loop below writes no digit for 0, so it is set here. For 255 in base 16 the loop puts "f"
  // before "f"; -1 gives "ffffffff". The digit table allows bases 2 to 16.
  if (rest == 0) text = "0";
  while (rest > 0) {
    text.insert(text.begin(), digits[rest % b]);
    rest /= b;
  }
  return Padded(text, width, zero);
}

std::string FormatDecimal(std::int32_t value, std::int32_t width, bool zero) {
  return Padded(std::to_string(value), width, zero);
}

std::string FormatFixed(double number, std::int32_t width, std::int32_t precision, bool zero) {
  // Special texts are returned before any padding, so they ignore width and zero.
  if (IsNaNOrInf(number)) return IeeeSpecialText(number);
  if (precision < 0) {
    const auto n = static_cast<std::int64_t>(TextLength(DoubleText(number)));
    // Without a precision, the decimals are the width left over by the number's plain text: 2.5 in
    // width 8 has 3 characters, which gives the format "9.5f". If nothing is left, or no width was
    // given, the number is rounded to a whole one. The zero flag plays no part in this branch.
    if (n < width) return CFormat(std::string("9.").append(std::to_string(width - n)).append("f"), number);
    return CFormat("9.0f", number);
  }
  return Padded(CFormat(std::string(".").append(std::to_string(precision)).append("f"), number), width, zero);
}

std::string FormatExponent(double number, std::int32_t width, std::int32_t precision, bool zero) {
  // In a number pattern "E+" writes a sign for positive exponents too, "E-" only for negative
  // ones.
  const std::string exponent = std::fabs(number) >= 1.0 ? "E+00" : "E-00";
  if (precision < 0) {
    std::string text = FormatNumber(number, "#.0" + exponent);
    const auto length = static_cast<std::int64_t>(TextLength(text));
    if (length < width) {
      // The text with one decimal is measured first, then the missing characters are added as
      // decimals. 1234.5 in width 10 starts as "1.2E+03", 7 characters, so three more zeros in the
      // pattern give "1.2345E+03".
      text = FormatNumber(number, "#.0" + std::string(static_cast<std::size_t>(width - length), '0') + exponent);
    }
    return text;
  }
  return Padded(FormatNumber(number, "#." + std::string(static_cast<std::size_t>(precision), '0') + exponent), width,
                zero);
}

// Accepts "|049text" (numeric code), "|de|text" (tag between bars) and text without a leading bar,
// which counts as English. "Hello|049Hallo" gives en with "Hello", then de with "Hallo", then
// false.
bool NextLanguageSegment(std::string& rest, std::string& tag, std::string& segment) {
  if (rest.empty()) return false;
  std::string body;
  if (rest[0] == '|') {
    if (CodePointCount(rest) < 4) return false;
    if (IsDigit(rest[1])) {
      tag = LanguageTagOfCode(rest.substr(1, 3));
      body = rest.substr(4);
    } else {
      const std::size_t close = rest.find('|', 1);
      if (close == std::string::npos) {
        tag.clear();
        body = rest.substr(1);
      } else {
        tag = rest.substr(1, close - 1);
        body = rest.substr(close + 1);
      }
    }
  } else {
    tag = "en";
    body = rest;
  }
  const std::size_t bar = body.find('|');
  if (bar == std::string::npos) {
    segment = body;
    rest.clear();
  } else {
    segment = body.substr(0, bar);
    // The bar stays at the front of rest, because the next call recognises a tag by it.
    rest = body.substr(bar);
  }
  // An empty segment also returns false and so ends the caller's loop, even if more text follows.
  return !segment.empty();
}

std::string LangText(const std::string& Text, const Variant& strLangID) {
  const std::string language = TryValue([&] { return CStr(strLangID); }).value_or(std::string());
  std::string selected;
  std::string english;
  std::string first;
  bool haveFirst = false;
  std::string rest = Text;
  std::string tag;
  std::string segment;
  while (NextLanguageSegment(rest, tag, segment)) {
    if (!haveFirst) {
      first = segment;
      haveFirst = true;
    }
    // Matching is by containment, and all matching segments are joined in text order rather than
    // the first one taken. The English text is gathered in the same pass as the fallback.
    if (tag.find(language) != std::string::npos) selected += segment;
    if (tag.find("en") != std::string::npos) english += segment;
  }
  if (!selected.empty()) return selected;
  if (!english.empty()) return english;
  return first;
}

// Builds the pattern for the whole width, then swaps its tail for the decimals. For "6.2f" the
// whole pattern is "#####0"; its first 6 - 2 - 2 = 2 characters plus "0.00" give "##0.00". With a
// leading zero the places are "0" instead of "#", so "05d" gives "00000".
std::string CFormatToVBFormat(const std::string& Format) {
  const std::string& f = Format;
  std::size_t pos = 0;
  const bool zero = !f.empty() && f[0] == '0';
  std::int64_t width = 0;
  while (pos < f.size() && IsDigit(f[pos])) {
    // The cap keeps the value below 10000, so a long digit run cannot overflow or ask for a huge
    // pattern.
    if (width < 1000) width = width * 10 + (f[pos] - '0');
    ++pos;
  }
  std::int64_t precision = 0;
  if (pos < f.size() && f[pos] == '.') {
    ++pos;
    while (pos < f.size() && IsDigit(f[pos])) {
      if (precision < 1000) precision = precision * 10 + (f[pos] - '0');
      ++pos;
    }
    // ".0f" names neither places nor decimals; width 1 gives it the pattern "0" instead of an
    // empty one.
    if (precision == 0 && width == 0) width = 1;
  }
  // Makes room for one digit, the point and the decimals: ".3f" becomes width 5 and gives "0.000".
  if (width < precision) width = precision + 2;
  std::string pattern;
  if (width > 0) {
    pattern = zero ? std::string(static_cast<std::size_t>(width), '0')
                   : std::string(static_cast<std::size_t>(width - 1), '#') + "0";
  }
  if (precision > 0) {
    const std::string decimals = "0." + std::string(static_cast<std::size_t>(precision), '0');
    // Without this check the length passed to substr below would be negative. "3.2f" has no room
    // for extra places and becomes "0.00".
    if (precision > width - 2) {
      pattern = decimals;
    } else {
      pattern = pattern.substr(0, static_cast<std::size_t>(width - precision - 2)) + decimals;
    }
  }
  // A length modifier has no influence on the pattern and is skipped to reach the type letter.
  if (pos < f.size() && (f[pos] == 'l' || f[pos] == 'h' || f[pos] == 'L')) ++pos;
  const char type = pos < f.size() ? f[pos] : '\0';
  switch (type) {
    case 'f':
    case 'i':
    case 'd':
      return pattern;
    case 'e':
    case 'E':
      if (precision > 0) return pattern + "E+00";
      return "#." + (pattern.size() > 2 ? pattern.substr(2) : std::string()) + "E+00";
    default:
      return {};
  }
}

// Computed in double because the result, such as 4294967295 for -1, does not fit a signed 32-bit
// integer.
double UnsignedLongValue(const Variant& value) { return CDbl(value) + 4294967296.0; }

namespace {

// A HART date as its day; one its bytes hold that names no day (day 0, 30 February) as its year,
// month and day all the same, said to be none.
std::string HartDateText(std::uint32_t packed) {
  const HartYmd ymd = YmdFromHartDate(packed);
  // The date is converted only once its parts are known to name a day. Otherwise the raw parts are
  // printed, as in "2024-02-30 (no day)".
  if (IsValidDate(ymd.year, ymd.month, ymd.day)) return FormatIsoDate(OleDateFromHartDate(packed));
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d (no day)", ymd.year, ymd.month, ymd.day);
  return text;
}

}  // namespace

std::string GetValueDisplayString(Variant& Value, const std::shared_ptr<const DDTypeInfo>& TypeInfo) {
  if (!TypeInfo) RaiseVbError(VbErrorCode::ObjectNotSet, kSource);
  const DDTypeInfo& type = *TypeInfo;
  const std::int32_t code = type.TypeCode();
  switch (code) {
    case 0:
    case 1:
    case 2:
    case 3: {
      // Must come before scaling, which would otherwise multiply the negative reading. The new
      // value is a Double and goes back to the caller through the reference.
      if (code == 3 && CDbl(Value) < 0) Value = Variant(UnsignedLongValue(Value));
      // Infinite and NaN values get their fixed text here, before scaling and formatting.
      if (IsSpecialNumber(Value)) return IeeeSpecialText(Value.RealValue());
      const Variant product = ScaledValue(type.ScalingFactor(), Value);
      if (!type.DisplayFormat().empty()) {
        // Codes 2 and 3 go through the number pattern; codes 0 and 1 use the C format as it
        // stands.
        if (code >= 2) return FormatNumber(CDbl(product), CFormatToVBFormat(type.DisplayFormat()));
        return WithoutSignOfZero(CFormat(type.DisplayFormat(), CDbl(product)));
      }
      return WithoutSignOfZero(CStr(product));
    }
    case 4: {
      // The first entry with an equal value wins; a value without an entry is shown as its own
      // text.
      for (const auto& entry : type.EnumValues()->Items()) {
        if (entry && ValueEquals(Variant(entry->Value()), Value)) return entry->Description();
      }
      return CStr(Value);
    }
    case 5: {
      const std::int32_t bits = CLng(Value);
      std::string text;
      for (const auto& entry : type.BitEnumValues()->Items()) {
        if (!entry) continue;
        const std::int32_t mask = entry->Mask();
        // Each digit is put in front, so the first entry ends up rightmost: masks 1, 2 and 4 with
        // bits 5 give "1", "01", "101". A mask of several bits shows 1 only if all of them are
        // set.
        text.insert(text.begin(), (bits & mask) == mask ? '1' : '0');
      }
      return text;
    }
    case 6: {
      const auto& array = type.IndexArray();
      if (!array) RaiseVbError(VbErrorCode::ObjectNotSet, kSource);
      const auto& elements = array->Elements();
      const std::int32_t count = elements ? elements->Count() : 0;
      // Item counts from 1, hence the loop from 1 to count inclusive.
      for (std::int32_t i = 1; i <= count; ++i) {
        const auto& element = elements->Item(i);
        if (element && ValueEquals(Variant(element->Index()), Value)) return element->Description();
      }
      return CStr(Value);
    }
    case 7:
    case 8:
    case 10:
      return CStr(Value);
    case 9:
      // Shows one star per character, not per byte, so only the length of the text is visible.
      return std::string(CodePointCount(CStr(Value)), '*');
    case 11:
    case 12:
    case 13:
    case 14:
      return HartDateText(static_cast<std::uint32_t>(CLng(Value)));
    case 15: {
      double scaled = 0.0;
      // Scale 0 uses the time format and ignores the display format. The other factors equal
      // 1/32000, that divided by 60, and that divided by 3600: 115200000 becomes 3600, 60 or 1.
      switch (type.TimeScale()) {
        case 0:
          return FormatTimeValue(type.TimeFormat(), CDbl(Value));
        case 1:
          scaled = CDbl(Value) * 0.00003125;
          break;
        case 2:
          scaled = CDbl(Value) * 5.208333333333334e-7;
          break;
        case 3:
          scaled = CDbl(Value) * 8.680555555555555e-9;
          break;
        default:
          scaled = 0.0;
          break;
      }
      if (!type.DisplayFormat().empty()) return CFormat(type.DisplayFormat(), scaled);
      return CStr(Variant(scaled));
    }
    default:
      return {};
  }
}

std::string GetVariableDisplayString(const DDVariablePtr& Variable) {
  if (!Variable) RaiseVbError(VbErrorCode::ObjectNotSet, kSource);
  // The call below may overwrite its argument for type code 3; the local variable takes that
  // change.
  Variant value = Variable->Value();
  return GetValueDisplayString(value, Variable->TypeInfo());
}

std::string FilterCtrlChars(std::string& str) {
  std::string result;
  std::size_t pos = 0;
  while (pos < str.size()) {
    const std::size_t start = pos;
    // Decoding moves pos behind the character. Working on whole characters and copying their
    // original bytes keeps multi-byte text intact.
    const char32_t c = DecodeUtf8At(str, pos);
    if (c == 0) {
      // pos is already behind the NUL, so the NUL goes too. "AB", NUL, "CD" returns "AB" and
      // leaves "CD", which a further call can process.
      str.erase(0, pos);
      return result;
    }
    if (c >= 32) {
      result.append(str, start, pos - start);
    } else if (result.empty() || result.back() != ' ') {
      result += ' ';
    }
  }
  str.clear();
  return result;
}

DDMenuPtr ComputeConnectionMenu(const IDDKernelPtr&, const IDDComponentsPtr&, const std::string&,
                                const DDMenuPtr& menu) {
  if (!menu) RaiseVbError(VbErrorCode::ObjectNotSet, kSource);
  auto items = std::make_shared<DDMenuItemList>();
  const auto& present = menu->Items();
  // A menu with no items or just one keeps none of them and gets only the three variables.
  if (present && present->Count() > 1) {
    items->Add(present->Item(1));
    items->Add(present->Item(2));
  }
  for (const char* name : {LibraryItem::DynAvailTime, LibraryItem::StaticAvailTime, LibraryItem::RefreshOnConnect}) {
    auto item = std::make_shared<DDMenuItem>();
    item->SetDefinition(DDDefinition::Create(name, 0));
    items->Add(item);
  }
  // The qualifiers are set on the two kept items as well as on the new ones.
  for (const auto& item : items->Items()) {
    item->SetQualifier(0, true);
    item->SetQualifier(1, false);
  }
  // The caller's own menu is changed, and only after its old items have been read; the returned
  // pointer is the same menu.
  menu->SetItems(items);
  return menu;
}

}  // namespace qv
