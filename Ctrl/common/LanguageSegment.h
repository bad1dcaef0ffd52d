#pragma once
// One segment of a multi-language DD text for a curve's label and unit. The kernel's language
// rule joins every segment whose tag contains the language ("Terminal Temperature|en zz|Terminal
// Temp" reads both wordings for "en"); a curve shows only the one segment tagged with exactly
// that language (an untagged start counts as "en").

#include <string>

namespace qv {

// The first segment tagged exactly languageId, else the first tagged "en", else the library's
// language text of the whole.
std::string LanguageSegment(const std::string& text, const std::string& languageId);

}  // namespace qv
