/*
 * Turns a change of one watched library variable into a call on the business object: ShowObject
 * takes the value from the worker database, so it acts only between Initialize and Terminate, and
 * it remembers the identifier it last accepted.
 */
#include "Lib/gui/CDDBOWatcher.h"

#include "Lib/common/API32Helpers.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/dtm/IDtmInternalFunctions.h"
#include "platform/automation/Conversions.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

void CDDBOWatcher::Initialize(const IDtmInternalFunctionsPtr& BusinessObject, const IDDComponentsPtr& ComponentModel,
                              std::int32_t ModelKind) {
  businessObject_ = BusinessObject;
  componentModel_ = ComponentModel;
  modelKind_ = ModelKind;
}

void CDDBOWatcher::Terminate() {
  businessObject_.reset();
  componentModel_.reset();
}

void CDDBOWatcher::ShowObject(const DDObjectPtr& Obj) {
  const auto definition = Obj ? Obj->ObjectDefinition() : nullptr;
  if (!definition || definition->Name() != LibraryItem::InvokeFunctionId || !componentModel_) return;
  const auto entry = componentModel_->DDWorkerDB()->ReadObject(definition);
  const auto variable = entry ? entry->MakeVariable() : nullptr;
  if (!variable) return;
  const std::int32_t functionId = CLng(variable->Value());
  // A 0 is not stored, so the sequence 5, 0, 5 invokes function 5 once.
  if (functionId == 0 || functionId == lastFunctionId_) return;
  // Stored before the call, so a notification raised during the invocation with the same
  // identifier does not start it again.
  lastFunctionId_ = functionId;
  if (businessObject_) businessObject_->InvokeInternalFunction(functionId, "INTERNAL" + CreateGuidString(false));
}

}  // namespace qv
