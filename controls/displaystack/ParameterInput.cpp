#include "controls/displaystack/ParameterInput.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "controls/displaystack/CharacterSet.h"
#include "controls/displaystack/ValueRule.h"
#include "platform/automation/CFormat.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/NumberFormat.h"
#include "platform/automation/OleDate.h"
#include "platform/automation/Utf8Text.h"
#include "platform/com/errors/IgnoreErrors.h"

namespace qv {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::string NumberText(double value, const std::string& pattern) {
  return pattern.empty() ? DoubleText(value) : FormatNumber(value, pattern);
}

// A typed number; a pattern with thousands grouping lets the user type the separators too.
std::optional<double> ReadNumber(std::string_view text, const std::string& pattern) {
  std::string t(Trim(text));
  if (pattern.find(',') != std::string::npos) std::erase(t, ',');
  double value = 0;
  if (t.empty() || !TryParseNumber(t, value)) return std::nullopt;
  return value;
}

InputCheck Checked(std::int32_t result) { return InputCheck{result, Variant()}; }

InputCheck CheckNumber(const EditorSettings& s, std::string_view text) {
  const auto number = ReadNumber(text, s.valueFormat);
  if (!number) return Checked(crSyntaxError);
  if (!std::isfinite(*number)) return Checked(crSpecificError);
  if (s.kind == vkInteger) {
    if (*number != std::floor(*number) || *number < std::numeric_limits<std::int32_t>::min() ||
        *number > std::numeric_limits<std::int32_t>::max()) {
      return Checked(crDataTypeError);
    }
  }
  if (!ValueRule::Parse(s.valueRule).Contains(*number)) return Checked(crRangeError);
  if (s.kind == vkInteger) return InputCheck{crOk, Variant(static_cast<std::int32_t>(*number))};
  return InputCheck{crOk, Variant(*number)};
}

InputCheck CheckDate(const EditorSettings& s, std::string_view text) {
  const std::string t(Trim(text));
  int year = 0, month = 0, day = 0, used = 0;
  if (std::sscanf(t.c_str(), "%4d-%2d-%2d%n", &year, &month, &day, &used) != 3 ||
      used != static_cast<int>(t.size())) {
    return Checked(crSyntaxError);
  }
  if (!IsValidDate(year, month, day)) return Checked(crDataTypeError);
  const double date = DateSerial(year, month, day);
  if (!ValueRule::Parse(s.valueRule).Contains(date)) return Checked(crRangeError);
  return InputCheck{crOk, Variant::Date(date)};
}

InputCheck CheckText(const EditorSettings& s, std::string_view text) {
  const std::string t = ParameterInput::Normalise(s, text);
  if (s.maxLength > 0 && CodePointCount(t) > static_cast<std::size_t>(s.maxLength)) {
    return Checked(crTooManyCharacters);
  }
  if (!CharacterSet::Parse(s.allowedChars).AcceptsText(t)) return Checked(crIllegalCharacter);
  return InputCheck{crOk, Variant(t)};
}

}  // namespace

std::string ParameterInput::DateText(double oleDate) {
  const DateParts d = SplitOleDate(oleDate);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
  return text;
}

std::string ParameterInput::Normalise(const EditorSettings& settings, std::string_view text) {
  if (!settings.upperCase) return std::string(text);
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string ParameterInput::TextOf(const EditorSettings& settings, const Variant& value) {
  if (value.IsEmpty() || value.IsNull()) return {};
  const auto text = TryValue([&]() -> std::string {
    switch (settings.kind) {
      case vkInteger:
      case vkReal:
        return NumberText(CDbl(value), settings.valueFormat);
      case vkDate:
        return DateText(value.IsDate() ? value.DateValue() : CDbl(value));
      case vkList: {
        const std::int32_t position = CLng(value);
        if (position < 0 || position >= static_cast<std::int32_t>(settings.listTexts.size())) return {};
        return settings.listTexts[static_cast<std::size_t>(position)];
      }
      default:
        return CStr(value);
    }
  });
  return text.value_or(std::string{});
}

InputCheck ParameterInput::Check(const EditorSettings& settings, std::string_view text) {
  switch (settings.kind) {
    case vkInteger:
    case vkReal:
      return CheckNumber(settings, text);
    case vkDate:
      return CheckDate(settings, text);
    case vkList:
      for (std::size_t i = 0; i < settings.listTexts.size(); ++i) {
        if (settings.listTexts[i] == text) return InputCheck{crOk, Variant(static_cast<std::int32_t>(i))};
      }
      return Checked(crDataTypeError);
    case vkBitList:
      if (text.size() != settings.listTexts.size() || text.find_first_not_of("01") != std::string_view::npos) {
        return Checked(crSyntaxError);
      }
      return InputCheck{crOk, Variant(text)};
    case vkTimeText:
      if (!ParseTimeValue(settings.valueFormat, Trim(text))) return Checked(crSyntaxError);
      return InputCheck{crOk, Variant(Trim(text))};
    default:
      return CheckText(settings, text);
  }
}

}  // namespace qv
