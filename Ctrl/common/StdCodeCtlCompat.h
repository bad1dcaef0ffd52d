#pragma once
// The control library's current language and the library texts it shows: the language identifier
// (kept once per thread, stored with a leading "|"), the segment of a multi-language text for it,
// and the library's standard strings, through DtmCoreLib's display texts.

#include <cstdint>
#include <string>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"

namespace qv::StdCodeCtlCompat {

void SetLanguageID(const std::string& id);
std::string GetLanguageID();

// The segment of a multi-language text for the current language.
std::string LangText(const std::string& text);
// The segment for the given language.
std::string LangText(const std::string& text, const std::string& languageId);

// The library's standard string of that identifier (all languages), "" when it has none.
std::string StandardString(std::int32_t id);
// A variable's display text, "" when it cannot be formatted.
std::string VariableDisplayString(const DDVariablePtr& variable);

// DtmCoreLib's display texts, created by ProgID on first use; a test may set its own.
IDDDisplayTextPtr DisplayTexts();
void SetDisplayTexts(IDDDisplayTextPtr texts);

}  // namespace qv::StdCodeCtlCompat
