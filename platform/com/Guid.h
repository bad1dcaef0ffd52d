#pragma once
// GUID texts in the registry form: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case hex.

#include <optional>
#include <string>
#include <string_view>

namespace qv {

// A new random (version 4) GUID in the registry form, 38 characters.
std::string NewGuidText();

// True for a GUID text with or without the braces, in any letter case.
bool IsGuidText(std::string_view text);

// The registry form of a GUID text given with or without braces in any case; nothing when the
// text is no GUID.
std::optional<std::string> TryNormalizeGuidText(std::string_view text);
// The same; raises ComError E_INVALIDARG naming the text when it is no GUID.
std::string NormalizeGuidText(std::string_view text);

}  // namespace qv
