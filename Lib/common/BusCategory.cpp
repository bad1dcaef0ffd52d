#include "Lib/common/BusCategory.h"

#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDKernel.h"
#include "platform/automation/Conversions.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/com/errors/ComError.h"

namespace qv {

std::string GetBusCategoryId(const IDDComponentsPtr& componentModel) {
  std::string result = kDefaultBusCategoryId;
  try {
    if (!componentModel) return result;
    const IDDKernelPtr kernel = componentModel->DDKernel();
    if (!kernel) return result;
    const DDVariablePtr variable = kernel->ReadVariable(DDDefinition::Create("__KVX__BUSCATEGORY", 0));
    if (!variable) return result;
    const auto entry = variable->TypeInfo()->EnumValue(CLng(variable->Value()));
    if (entry) result = entry->Description();
  } catch (const ComError&) {
    return kDefaultBusCategoryId;
  }
  return result;
}

}  // namespace qv
