/*
 * Turns typed text into a Variant by the variable's type code, or throws a ComError that tells the
 * user what would be taken. The helpers at the top judge the text by its form alone and return
 * nothing on a mismatch. EnteredValue picks the helper, brings the number to the type it will be
 * held in and puts the result to the variable's own CheckValue. A matched label skips that check,
 * as it comes from the type's own list. The variable is only read, so storing the returned value
 * is left to the caller.
 */
#include "frame/host/dataset/EnteredValue.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "frame/host/dataset/TypeRanges.h"
#include "platform/automation/OleDate.h"
#include "platform/com/errors/ComError.h"
#include "platform/fieldtypes/DDArray.h"
#include "platform/fieldtypes/DDArrayElement.h"
#include "platform/fieldtypes/DDArrayElementList.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDEnumValueList.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

namespace {

// ReportRunError prints an error of this source without its number and source, so a refusal reads
// as a plain sentence.
constexpr const char* kSource = "dtmframe";

// The number a whole text gives in the form of the regular expression, or nothing.
std::optional<double> Parsed(const std::string& text, const std::regex& form) {
  // The whole text has to match first, because strtod alone would skip leading blanks, stop at a
  // trailing letter and take "nan", "inf" or hexadecimal.
  if (!std::regex_match(text, form)) return std::nullopt;
  return std::strtod(text.c_str(), nullptr);
}

// Whether the decimal text names a number other than 0: a digit 1-9 before its exponent.
bool NamesNonZero(const std::string& text) {
  // The exponent's digits do not count: "0e5" is a zero, while "1e-400" names another number
  // although strtod gives 0 for it.
  for (const char c : text) {
    if (c == 'e' || c == 'E') return false;
    if (c >= '1' && c <= '9') return true;
  }
  return false;
}

// A whole number, decimal or hexadecimal with "0x", of at most 32 bits.
std::optional<double> WholeNumber(const std::string& text) {
  static const std::regex whole(R"([+-]?\d+)");
  static const std::regex hexadecimal(R"(0[xX][0-9a-fA-F]+)");
  std::optional<double> number = Parsed(text, whole);
  // Ten characters are "0x" and eight digits, so strtoull cannot overflow; a longer text is
  // refused even if its extra digits are zeros. "010" has matched the decimal form before and is
  // ten, not eight.
  if (!number && std::regex_match(text, hexadecimal) && text.size() <= 10) {
    number = static_cast<double>(std::strtoull(text.c_str() + 2, nullptr, 16));
  }
  // A double holds whole numbers of this size exactly, so the comparison is exact. A run of digits
  // so long that strtod gives infinity ends here too.
  if (!number || std::fabs(*number) > 4294967295.0) return std::nullopt;
  return number;
}

// Every label, those with a comma of their own quoted, so that the list reads.
std::string ChoiceList(const std::vector<LabelledChoice>& choices) {
  std::string list;
  for (const auto& choice : choices) {
    const std::string& label = choice.label;
    list += (list.empty() ? "" : ", ") + (label.find(',') == std::string::npos ? label : "\"" + label + "\"");
  }
  return list;
}

// HART's date: day, month and the year from 1900 in three bytes.
std::optional<std::int32_t> HartDate(const std::string& text) {
  static const std::regex form(R"((\d{4})-(\d{2})-(\d{2}))");
  std::smatch parts;
  if (!std::regex_match(text, parts, form)) return std::nullopt;
  const int year = std::stoi(parts[1]);
  const int month = std::stoi(parts[2]);
  const int day = std::stoi(parts[3]);
  // The year takes one byte, counted from 1900, so 1900 + 255 = 2155 is the last one. The form
  // lets 2023-02-30 through; IsValidDate is there for such days.
  if (year < 1900 || year > 2155 || !IsValidDate(year, month, day)) return std::nullopt;
  return static_cast<std::int32_t>(HartDateFromYmd(year, month, day));
}

}  // namespace

std::optional<std::string> PackedAsciiEntry(std::string_view text, std::int32_t maxCharacters) {
  // A limit of 0 or less means no limit.
  if (maxCharacters > 0 && text.size() > static_cast<std::size_t>(maxCharacters)) return std::nullopt;
  std::string entry;
  for (const char c : text) {
    const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    // Small letters are already raised here, so what lies above 0x5F is the backquote, `{|}~` and
    // DEL. A byte of a UTF-8 letter is refused whether char is signed (negative, below 0x20) or
    // not (above 0x5F).
    if (upper < 0x20 || upper > 0x5F) return std::nullopt;
    entry += upper;
  }
  return entry;
}

std::vector<LabelledChoice> LabelledChoices(const DDTypeInfo& type,
                                            const std::function<std::string(const std::string&)>& english) {
  std::vector<LabelledChoice> choices;
  if (type.TypeCode() == DDTypeCode::Enumerated && type.EnumValues()) {
    for (const auto& entry : *type.EnumValues()) {
      if (entry) choices.push_back({english(entry->Description()), entry->Value()});
    }
  } else if (type.TypeCode() == DDTypeCode::Index && type.IndexArray() && type.IndexArray()->Elements()) {
    for (const auto& element : *type.IndexArray()->Elements()) {
      if (element) choices.push_back({english(element->Description()), element->Index()});
    }
  }
  return choices;
}

Variant EnteredValue(const DDVariable& variable, const std::string& name, const std::string& text,
                     const std::function<std::string(const std::string&)>& english,
                     const std::set<std::int32_t>& refusedChoices) {
  // Never returns: the Variant return type only lets each case write "return refuse(...)".
  const auto refuse = [&](const std::string& takes) -> Variant {
    throw ComError(E_INVALIDARG, kSource, name + ": " + takes + ", not \"" + EchoedInput(text) + "\"");
  };
  static const std::regex decimal(R"([+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)");
  const auto& type = *variable.TypeInfo();
  // The ranges of the device data (and the size of the type) decide; the message names them.
  const auto checked = [&](const Variant& value, const std::string& takes) {
    // The ranges replace the general wording when there are any: a type limited to 0 to 100
    // refuses 300 with "from 0 to 100", without a unit.
    if (variable.CheckValue(value, true)) return value;
    const std::string ranges = TypeRanges(type);
    return refuse(ranges.empty() ? takes + " that fits the variable" : ranges);
  };
  switch (type.TypeCode()) {
    case DDTypeCode::Float:
    case DDTypeCode::Double: {
      auto number = Parsed(text, decimal);
      if (!number) return refuse("a decimal number");
      if (*number == 0.0) number = 0.0;  // "-0" is zero, not a negative zero shown as "-0.0"
      const bool isFloat = type.TypeCode() == DDTypeCode::Float;
      // Too large for the type, or so small that it would become 0.
      const double held = isFloat ? static_cast<double>(static_cast<float>(*number)) : *number;
      // The test looks at the number as it will be held: 1e-50 is a nonzero double but 0 as a
      // float, so a float variable refuses it. A typed "0.0" passes.
      if (!std::isfinite(held) || (held == 0.0 && NamesNonZero(text))) {
        return refuse(std::string("a number within the range of a ") + (isFloat ? "float" : "double"));
      }
      return checked(isFloat ? Variant(static_cast<float>(*number)) : Variant(*number), "a number");
    }
    case DDTypeCode::Enumerated:
    case DDTypeCode::Index: {
      const auto choices = LabelledChoices(type, english);
      // Labels go before numbers, so a label that is itself "3" gives its own entry's value. The
      // match is exact in case and blanks, and the first of two equal labels wins.
      for (const auto& choice : choices) {
        if (choice.label == text) return Variant(choice.value);
      }
      // The limit keeps the cast below within 32 bits.
      if (const auto number = WholeNumber(text);
          number && std::fabs(*number) <= 2147483647.0 && variable.CheckValue(Variant(*number), true)) {
        return Variant(static_cast<std::int32_t>(*number));
      }
      if (choices.empty()) return refuse("a whole number that fits the variable");
      std::vector<LabelledChoice> offered;
      // The refused choices are left out of the message only. Their label or number is still
      // returned above, so the caller has to turn the value down itself.
      std::copy_if(choices.begin(), choices.end(), std::back_inserter(offered),
                   [&](const LabelledChoice& choice) { return !refusedChoices.count(choice.value); });
      return refuse("one of " + ChoiceList(offered) + " (or its number)");
    }
    // A set of bits is given as one number, 0x05 for bits 0 and 2; its labels are not taken.
    case DDTypeCode::Integer:
    case DDTypeCode::Unsigned:
    case DDTypeCode::BitEnumerated: {
      const auto number = WholeNumber(text);
      const std::string takes = "a whole number (decimal, or hexadecimal with 0x)";
      if (!number) return refuse(takes);
      const Variant value = *number > 2147483647.0 ? Variant(*number) : Variant(static_cast<std::int32_t>(*number));
      return checked(value, takes);
    }
    case DDTypeCode::Date: {
      const auto date = HartDate(text);
      if (!date) return refuse("a date as YYYY-MM-DD from 1900-01-01 to 2155-12-31");
      return checked(Variant(*date), "a date");
    }
    case DDTypeCode::PackedAscii: {
      // The length is checked before the padding, so the resize can only lengthen the text: "tag1"
      // for a size of 6 becomes "TAG1" and two blanks.
      auto entry = PackedAsciiEntry(text, type.Size());
      // Padded with blanks to its size, as the device holds it and gives it back.
      if (entry && type.Size() > 0) entry->resize(static_cast<std::size_t>(type.Size()), ' ');
      if (entry && variable.CheckValue(Variant(*entry), true)) return Variant(*entry);
      const std::string size = type.Size() > 0 ? "at most " + std::to_string(type.Size()) + " " : "";
      return refuse(size + "characters of A-Z, 0-9, space and punctuation except `{|}~");
    }
    case DDTypeCode::Ascii:
    case DDTypeCode::Password: {
      // Unlike packed ASCII, the text is returned as typed, with no change of case and no padding.
      if (!HoldsEscapedCharacters(text) && variable.CheckValue(Variant(text), true)) return Variant(text);
      const std::string size = type.Size() > 0 ? "at most " + std::to_string(type.Size()) + " " : "";
      return refuse(size + "printable characters");
    }
    default:
      return refuse("a value of a kind that cannot be given on the command line");
  }
}

}  // namespace qv
