#pragma once
// A value typed on the command line for a variable, read in one documented form and checked
// against what the device data gives, before the DTM sees it: a float is decimal only (never NaN
// or an infinity), an integer decimal or hexadecimal with "0x", an enumeration its label or one
// of its numbers, a date YYYY-MM-DD, a text no longer than the variable holds (lower case taken as upper case
// where the variable stores packed ASCII); every range the
// device data gives applies. A refusal names the variable and what it takes, and echoes the input
// safely (EchoedInput).

#include <functional>
#include <string>
#include <string_view>

#include "platform/automation/Variant.h"

namespace qv {

class DDVariable;

// The input as a message may show it: control characters and bytes that are not UTF-8 as \xNN,
// cut with "..." after 60 characters.
std::string EchoedInput(std::string_view text);

// The value the text gives the variable; raises E_INVALIDARG "<name>: <what it takes>, not
// "<echo>"" when it does not take it. english gives a label's English text.
Variant EnteredValue(const DDVariable& variable, const std::string& name, const std::string& text,
                     const std::function<std::string(const std::string&)>& english);

}  // namespace qv
