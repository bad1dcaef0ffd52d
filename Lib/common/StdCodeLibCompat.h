#pragma once
// The text services for the library's own classes: standard strings, language selection,
// control-character filtering and menu-entry parsing.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/automation/Variant.h"

namespace qv {

class Collection;

// A String variant holding the string resource of that id ("" when there is none).
Variant AccessStandardString(std::int32_t id);
std::string LangText(const std::string& Text, const Variant& strLangID);
std::string FilterCtrlChars(std::string& str);

// The menu name of an entry: the text before the first "[", without surrounding blanks.
std::string StripMenuName(const std::string& MenuEntry);
// The user-interface class of an entry: the text between its first "[" and the next "]", without
// surrounding blanks; DefaultVal (trimmed) when there is no "[". E_INVALIDARG when no "]" follows.
std::string StripMenuGuiClass(const std::string& MenuEntry, const std::string& DefaultVal);

std::string FormatDDStringCompat(const std::string& Prompt, const std::shared_ptr<Collection>& colData);

}  // namespace qv
