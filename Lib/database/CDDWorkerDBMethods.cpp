// CDDWorkerDB: working copies of the variables a running DD method uses, so that its changes can
// be undone when it ends without saving them.

#include <algorithm>

#include "Lib/database/CDDWorkerDB.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDKernel.h"
#include "platform/automation/Collection.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

namespace {

// The definitions of a list handed in by the builtin library, in its order.
std::vector<DDDefinitionPtr> DefinitionsOf(const Collection& list) {
  std::vector<DDDefinitionPtr> result;
  result.reserve(static_cast<std::size_t>(list.Count()));
  for (const auto& item : list) result.push_back(item.As<DDDefinition>());
  return result;
}

}  // namespace

bool CDDWorkerDB::HasMethodVariable(std::string_view Name) const {
  const auto key = Collection::FoldKey(Name);
  return std::any_of(workingCopies_.begin(), workingCopies_.end(),
                     [&](const WorkingCopy& copy) { return copy.key == key; });
}

DDVariablePtr CDDWorkerDB::GetMethodVariable(const DDDefinitionPtr& Definition) {
  if (!Definition) RaiseVbError(VbErrorCode::ObjectNotSet, "CDDWorkerDB.GetMethodVariable");
  if (!componentModel_ || !componentModel_->DDKernel()) {
    RaiseVbError(VbErrorCode::ObjectNotSet, "CDDWorkerDB.GetMethodVariable");
  }
  const bool hasCopy = HasMethodVariable(Definition->Name());
  auto variable = componentModel_->DDKernel()->ReadVariable(Definition);
  if (!hasCopy && variable) {
    const auto definition = variable->Definition() ? variable->Definition() : Definition;
    // A nested read inside ReadVariable may have taken the copy meanwhile: the first one stays.
    if (!HasMethodVariable(definition->Name())) {
      workingCopies_.push_back(WorkingCopy{Collection::FoldKey(definition->Name()), variable->Copy()});
    }
  }
  return variable;
}

void CDDWorkerDB::RestoreOne(const DDVariablePtr& copy, bool testToBeWritten) {
  const auto definition = copy->Definition();
  const auto current = ReadObject(definition);
  const auto currentVariable = current ? current->MakeVariable() : nullptr;
  if (!currentVariable) RaiseVbError(VbErrorCode::ObjectNotSet, "CDDWorkerDB.RestoreMethodVariables");
  if (copy->IsEqual(*currentVariable)) return;
  if (!testToBeWritten || currentVariable->ToBeWritten()) {
    // Stored through a copy: the working copy itself stays as it was taken.
    WriteObject(copy->Copy()->MakeObject());
    WriteValue(definition, copy->Value());
    SetVariableAvailable(definition, copy->Available());
    SetVariableToBeWritten(definition, copy->ToBeWritten());
  }
  ShowObject(ReadObject(definition));
}

void CDDWorkerDB::RestoreMethodVariables(const std::shared_ptr<Collection>& Definitions) {
  if (!Definitions) {
    auto copies = std::move(workingCopies_);
    workingCopies_.clear();
    for (const auto& copy : copies) {
      TryStep([&] { RestoreOne(copy.copy, false); });
    }
    return;
  }
  for (const auto& definition : DefinitionsOf(*Definitions)) {
    TryStep([&] {
      if (!definition) RaiseVbError(VbErrorCode::ObjectNotSet);
      const auto key = Collection::FoldKey(definition->Name());
      auto it = std::find_if(workingCopies_.begin(), workingCopies_.end(),
                             [&](const WorkingCopy& copy) { return copy.key == key; });
      if (it == workingCopies_.end()) return;
      const auto copy = it->copy;
      RestoreOne(copy, true);
      // The list may have changed while the variable was shown: find the copy again.
      it = std::find_if(workingCopies_.begin(), workingCopies_.end(),
                        [&](const WorkingCopy& entry) { return entry.key == key; });
      if (it != workingCopies_.end()) workingCopies_.erase(it);
    });
  }
}

void CDDWorkerDB::CommitMethodVariables(const std::shared_ptr<Collection>& Definitions) {
  if (!Definitions) {
    auto copies = std::move(workingCopies_);
    workingCopies_.clear();
    for (const auto& copy : copies) {
      TryStep([&] { ShowObject(ReadObject(copy.copy->Definition())); });
    }
    return;
  }
  for (const auto& definition : DefinitionsOf(*Definitions)) {
    TryStep([&] {
      if (!definition) RaiseVbError(VbErrorCode::ObjectNotSet);
      const auto key = Collection::FoldKey(definition->Name());
      if (!HasMethodVariable(definition->Name())) return;
      ShowObject(ReadObject(definition));
      const auto it = std::find_if(workingCopies_.begin(), workingCopies_.end(),
                                   [&](const WorkingCopy& copy) { return copy.key == key; });
      if (it != workingCopies_.end()) workingCopies_.erase(it);
    });
  }
}

}  // namespace qv
