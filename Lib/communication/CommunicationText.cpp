/*
 * Looks the language up anew on each call and picks the matching segment of a multi-language text.
 * String-table entries go through the same selection, so a changed GUI language shows in the next
 * text that is fetched.
 */
#include "Lib/communication/CommunicationText.h"

#include "Lib/common/API32Helpers.h"
#include "Lib/common/StdCodeLibCompat.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/IgnoreErrors.h"

namespace qv {

std::string CommunicationLanguage(const IDDComponentsPtr& components) {
  // A call that throws ends like a missing GUI manager: with an empty identifier.
  const std::string language = TryValue([&] {
                                 const auto gui = components ? components->DDGUI() : nullptr;
                                 return gui ? gui->LanguageID() : std::string();
                               }).value_or(std::string());
  return language.empty() ? std::string("en") : language;
}

std::string SelectCommunicationLanguage(const std::string& text, const IDDComponentsPtr& components) {
  return LangText(text, Variant(CommunicationLanguage(components)));
}

std::string CommunicationText(std::int32_t id, const IDDComponentsPtr& components) {
  return SelectCommunicationLanguage(GetResourceString(id), components);
}

}  // namespace qv
