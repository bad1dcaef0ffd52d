/*
 * Follows the bus category variable from the component model's kernel to its enumeration entry and
 * returns that entry's description. Null objects on the way are tested one by one, and raised
 * errors are caught around the whole walk; both end in the default identifier.
 */
#include "Lib/common/BusCategory.h"

#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "platform/automation/Conversions.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/com/errors/IgnoreErrors.h"

namespace qv {

std::string GetBusCategoryId(const IDDComponentsPtr& componentModel) {
  const auto id = TryValue([&]() -> std::string {
    if (!componentModel) return kDefaultBusCategoryId;
    const IDDKernelPtr kernel = componentModel->DDKernel();
    if (!kernel) return kDefaultBusCategoryId;
    const DDVariablePtr variable = kernel->ReadVariable(DDDefinition::Create(LibraryItem::BusCategory, 0));
    if (!variable) return kDefaultBusCategoryId;
    // The current value selects the entry. Only a missing entry gives the default; an empty
    // description is returned as it is.
    const auto entry = variable->TypeInfo()->EnumValue(CLng(variable->Value()));
    return entry ? entry->Description() : kDefaultBusCategoryId;
  });
  return id.value_or(kDefaultBusCategoryId);
}

}  // namespace qv
