/*
 * Finds the upload menu by name and lists the variables directly in it. KeptVariableNames takes
 * the name from UploadMenuName and has the offline model's kernel look the menu up; a missing
 * provider, model, name or menu gives an empty list, not an error.
 */
#include "frame/host/dataset/UploadMenu.h"

#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IKernelInformation.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDMenu.h"
#include "platform/fieldtypes/DDMenuItem.h"
#include "platform/fieldtypes/DDMenuItemList.h"

namespace qv {

std::string UploadMenuName(const IKernelInformationPtr& information) {
  if (!information) return {};
  std::string entry = information->StdMenuEntry(1);
  const auto bracket = entry.find_first_of("[(");
  // The suffix goes first, then the blanks before it: "menu_a (x)" becomes "menu_a".
  if (bracket != std::string::npos) entry.erase(bracket);
  while (!entry.empty() && entry.back() == ' ') entry.pop_back();
  return entry;
}

std::vector<std::string> KeptVariableNames(const IFdtModelProviderPtr& provider) {
  std::vector<std::string> names;
  const auto model = provider ? provider->OfflineComponentsObject() : nullptr;
  const std::string menuName = UploadMenuName(provider ? provider->InformationObject() : nullptr);
  if (!model || menuName.empty()) return names;
  const auto kernel = model->DDKernelExtension();
  const auto menu =
      TryValue([&] { return kernel->GetMenu(DDDefinition::Create(menuName, DDItemKind::Menu)); }).value_or(nullptr);
  if (!menu || !menu->Items()) return names;
  for (const auto& item : *menu->Items()) {
    const auto& entry = item ? item->Definition() : nullptr;
    // Entries of other kinds are passed over, and a variable listed twice is named twice.
    if (entry && entry->Kind() == DDItemKind::Variable) names.push_back(entry->Name());
  }
  return names;
}

}  // namespace qv
