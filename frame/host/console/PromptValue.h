#pragma once
// A device variable at a method's input prompt, shown and taken as the device data's display
// shows it: a number in engineering units (the stored value times the scaling factor), in the
// display format, with its unit; a text as the variable stores it. What the variable cannot hold
// (sign, size, range, a number that is none, a text too long or with characters its type cannot
// store) is refused with the reason.

#include <string>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"
#include "platform/automation/Variant.h"

namespace qv {

// The value and unit as the prompt shows them ("1 s"), the unit in the language ("en", "de",
// "fr"); "" for a variable without a value.
std::string PromptShownValue(const DDVariablePtr& variable, const IDDDisplayTextPtr& texts,
                             const std::string& language);

struct PromptEntry {
  Variant value;       // the stored value, when the text gives one
  std::string reason;  // why the variable does not take the text, else ""
};

// The stored value that the typed text gives a variable of a number or text type; a refusal names
// the unit in the language.
PromptEntry PromptEnteredValue(const DDVariablePtr& variable, const IDDDisplayTextPtr& texts, const std::string& text,
                               const std::string& language);

}  // namespace qv
