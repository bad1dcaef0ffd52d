/*
 * Tries the sources of a unit from the cheapest on and stops at the first that gives a text. The
 * kernel is optional: without it, only the texts already in the passed variable count. That
 * variable must not be null.
 */
#include "frame/host/dataset/VariableUnit.h"

#include "interfaces/dd/IDDKernel.h"
#include "interfaces/gui/IDDDisplayText.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

std::string VariableUnit(const IDDKernelPtr& kernel, const IDDDisplayTextPtr& texts, const DDDefinitionPtr& definition,
                         const DDVariablePtr& shown, const std::string& language) {
  const auto unitOf = [](const DDVariable& variable) {
    return variable.UnitText().empty() ? variable.ConstantUnit() : variable.UnitText();
  };
  DDVariablePtr variable = shown;
  if (unitOf(*variable).empty() && !variable->UnitVariable() && kernel) {
    variable = TryValue([&] { return kernel->ReadVariable(definition); }).value_or(nullptr);
    // A failed read falls back to the variable passed in, so the pointer is set from here on.
    if (!variable) variable = shown;
  }
  std::string unit = unitOf(*variable);
  if (unit.empty() && variable->UnitVariable() && kernel) {
    const auto unitVariable =
        TryValue([&] { return kernel->ReadVariable(variable->UnitVariable()); }).value_or(nullptr);
    if (unitVariable && !unitVariable->Value().IsEmpty()) unit = texts->VariableDisplayString(unitVariable);
  }
  // Blanks are cut only after the language is chosen, as the chosen text may end in them.
  unit = texts->LanguageText(unit, language);
  while (!unit.empty() && unit.back() == ' ') unit.pop_back();
  return unit;
}

}  // namespace qv
