#include "Lib/stdmodel/RefreshDatasetMethod.h"

#include "Lib/database/IDDWorkerDBInternal.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/gui/IDDDTMGUIUpdateControl.h"
#include "platform/automation/Collection.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDMethod.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv::RefreshDatasetMethod {

DDMethodPtr ComputeAttributes(const DDMethodPtr& Method) {
  Method->SetLabel("Refresh Dataset");
  Method->SetHelp("Call refresh of the online dataset");
  return Method;
}

DDMethodPtr ComputeValidity(const DDMethodPtr& Method) {
  Method->SetValidity(true);
  return Method;
}

void Execute(const IDDComponentsPtr& ComponentModel) {
  const auto database = ComponentModel->DDWorkerDB();
  const auto services = InternalServicesOf(database);
  if (!services || services->ModelKind() != 1) return;
  const IDDDTMGUIPtr gui = ComponentModel->DDGUI();
  if (gui) gui->StopCurrentEditing();
  const auto definitions = services->GetDefinitionsByKind(DDItemKind::Variable);
  for (const Variant& item : *definitions) {
    const auto definition = item.As<DDDefinition>();
    auto entry = database->ReadObject(definition);
    auto variable = entry ? entry->MakeVariable() : nullptr;
    if (variable && !variable->IsLocal()) {
      database->SetVariableAvailable(definition, false);
      database->SetVariableToBeWritten(definition, false);
    }
    if (gui) gui->ShowObject(database->ReadObject(definition));
  }
  if (auto update = std::dynamic_pointer_cast<IDDDTMGUIUpdateControl>(gui)) update->RefreshView();
}

}  // namespace qv::RefreshDatasetMethod
