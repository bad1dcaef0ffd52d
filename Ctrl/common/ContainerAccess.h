#pragma once
// What the observe and simulation views take from their GUI container: its component model (the
// synchronous access, none while it is locked) and its language ("en" when it gives none).

#include <memory>
#include <string>

#include "interfaces/InterfacesFwd.h"
#include "platform/automation/Object.h"

namespace qv {

IDDComponentsPtr ContainerComponentModel(const std::weak_ptr<Object>& container);
std::string ContainerLanguage(const std::weak_ptr<Object>& container);

}  // namespace qv
