/*
 * Both functions ask the container for a GUI interface through a weak reference that they lock
 * just for the call, so neither keeps it alive.
 */
#include "Ctrl/common/ContainerAccess.h"

#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/gui/IGuiContainer.h"
#include "platform/com/errors/IgnoreErrors.h"

namespace qv {

IDDComponentsPtr ContainerComponentModel(const std::weak_ptr<Object>& container) {
  const auto gui = std::dynamic_pointer_cast<IGuiContainer>(container.lock());
  return gui ? gui->GetComponentModel(true) : nullptr;
}

std::string ContainerLanguage(const std::weak_ptr<Object>& container) {
  // This stays the answer when the container is gone, lacks the interface or fails while asked.
  std::string language = "en";
  TryStep([&] {
    if (const auto parent = std::dynamic_pointer_cast<IDDDTMGUI>(container.lock())) language = parent->LanguageID();
  });
  return language;
}

}  // namespace qv
