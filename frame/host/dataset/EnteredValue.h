#pragma once
// A value typed on the command line for a variable, read in one documented form and checked
// against what the device data gives, before the DTM sees it: a float is decimal only (never NaN
// or an infinity), an integer decimal or hexadecimal with "0x", an enumeration (or an index) its
// label as show prints it or one of its numbers, a date YYYY-MM-DD, a text no longer than the
// variable holds (packed ASCII in upper case, padded with blanks to its size); every range the
// device data gives applies, and a number too small for its type (1e-400) is out of range, not 0.
// A refusal names the variable and what it takes, and echoes the input safely (EchoedInput).

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "frame/host/common/EchoedInput.h"
#include "platform/automation/Variant.h"

namespace qv {

class DDTypeInfo;
class DDVariable;

// A packed-ASCII text as it is entered: its letters in upper case, as the device will hold them.
// Nothing when it holds a character packed ASCII lacks (it takes space to '_' after upper-casing)
// or more than maxCharacters (0: any number).
std::optional<std::string> PackedAsciiEntry(std::string_view text, std::int32_t maxCharacters);

// A value a variable names by a label: an enumeration's entry, an index's array element.
struct LabelledChoice {
  std::string label;
  std::int32_t value = 0;
};

// The labels in English as show prints them (an enumeration's descriptions, the descriptions of
// the elements of the array an index selects in), with their values; none for another type.
std::vector<LabelledChoice> LabelledChoices(const DDTypeInfo& type,
                                            const std::function<std::string(const std::string&)>& english);

// The value the text gives the variable; raises E_INVALIDARG "<name>: <what it takes>, not
// "<echo>"" when it does not take it. english gives a label's English text. refusedChoices are
// values of an enumeration the caller refuses though the device data lists them: a refusal's list
// of choices leaves them out.
Variant EnteredValue(const DDVariable& variable, const std::string& name, const std::string& text,
                     const std::function<std::string(const std::string&)>& english,
                     const std::set<std::int32_t>& refusedChoices = {});

}  // namespace qv
