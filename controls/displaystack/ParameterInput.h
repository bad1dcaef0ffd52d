#pragma once
// What a parameter editor shows for a value and what it makes of the text the user types: the
// text of each value kind, and the input check (kind, ranges, characters, length, time format).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "interfaces/displaystack/DisplayConstants.h"
#include "platform/automation/Variant.h"

namespace qv {

struct EditorSettings {
  std::int32_t kind = vkText;
  std::string valueRule;
  std::string allowedChars;
  std::string valueFormat;  // number pattern, or the DD time format of a time text
  std::int16_t maxLength = 0;
  bool upperCase = false;
  std::vector<std::string> listTexts;  // list entries or bits
};

struct InputCheck {
  std::int32_t result = crOk;  // enumCheckResult
  Variant value;               // the edited value; Empty when the check failed
};

class ParameterInput {
public:
  // The text shown for a value given to the editor (a list position shows its entry).
  static std::string TextOf(const EditorSettings& settings, const Variant& value);
  // Checks a typed text (a list entry's text for a list, "0"/"1" per bit for a bit list).
  static InputCheck Check(const EditorSettings& settings, std::string_view text);
  // The text as the editor keeps it while typing: upper case when asked for.
  static std::string Normalise(const EditorSettings& settings, std::string_view text);
  // A date as the editor writes it: "yyyy-mm-dd".
  static std::string DateText(double oleDate);
};

}  // namespace qv
