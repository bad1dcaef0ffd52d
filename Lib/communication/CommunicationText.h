#pragma once
// Texts of the communication classes: entries of the library's string table and multi-language
// texts, in the language of a component model's GUI manager (English without one).

#include <cstdint>
#include <string>

#include "interfaces/InterfacesFwd.h"

namespace qv {

// The language identifier of the model's GUI manager; "en" when there is none.
std::string CommunicationLanguage(const IDDComponentsPtr& components);
// The segment of a multi-language text in the model's language.
std::string SelectCommunicationLanguage(const std::string& text, const IDDComponentsPtr& components);
// A string-table entry in the model's language.
std::string CommunicationText(std::int32_t id, const IDDComponentsPtr& components);

}  // namespace qv
