// CDDWorkerDB: the per-item flags and recursion guards. A definition without an entry, or an entry
// of another kind, is ignored by the setters and reads as false in the testers; setters that take
// nullptr act on every entry of their kind.

#include "Lib/database/CDDWorkerDB.h"
#include "Lib/database/DatabaseNames.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "platform/fieldtypes/DDCommand.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDRefreshRelation.h"
#include "platform/fieldtypes/DDUnitRelation.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

template <class Action>
void CDDWorkerDB::ForEachVariable(const DDDefinitionPtr& definition, Action action) {
  if (definition) {
    if (const Entry* entry = Find(definition->Name())) {
      if (auto variable = entry->object->MakeVariable()) action(*variable, entry->name);
    }
    return;
  }
  for (const auto& entry : entries_) {
    if (auto variable = entry.object->MakeVariable()) action(*variable, entry.name);
  }
}

namespace {

template <class Item, class Entry>
std::shared_ptr<Item> ItemOf(const Entry* entry) {
  return entry ? std::dynamic_pointer_cast<Item>(entry->object->UntypedObject()) : nullptr;
}

}  // namespace

void CDDWorkerDB::SetVariableAvailable(const DDDefinitionPtr& Definition, bool Value) {
  ForEachVariable(Definition, [&](DDVariable& variable, const std::string& name) {
    variable.SetAvailable(!Definition && SameName(name, LibraryItem::DynAvailTime) ? true : Value);
  });
  if (!Definition && !Value) MarkChanged();
}

void CDDWorkerDB::SetVariableError(const DDDefinitionPtr& Definition, std::int32_t ErrorCode,
                                   const std::string& ErrorText) {
  ForEachVariable(Definition, [&](DDVariable& variable, const std::string&) {
    variable.SetErrorText(ErrorText);
    variable.SetErrorCode(ErrorCode);
  });
}

void CDDWorkerDB::SetVariableIsChecked(const DDDefinitionPtr& Definition, bool Value) {
  ForEachVariable(Definition, [&](DDVariable& variable, const std::string&) { variable.SetIsChecked(Value); });
}

void CDDWorkerDB::SetVariableToBeWritten(const DDDefinitionPtr& Definition, bool Value) {
  ForEachVariable(Definition, [&](DDVariable& variable, const std::string&) {
    variable.SetToBeWritten(variable.CanWrite() && Value && !variable.IsLocal());
  });
}

void CDDWorkerDB::SetVariableInRecursion(const DDDefinitionPtr& Definition, bool Value) {
  ForEachVariable(Definition, [&](DDVariable& variable, const std::string&) { variable.SetInRecursion(Value); });
}

bool CDDWorkerDB::IsVariableInRecursion(const DDDefinitionPtr& Definition) {
  if (!Definition) return false;
  const auto variable = ItemOf<DDVariable>(Find(Definition->Name()));
  return variable && variable->InRecursion();
}

void CDDWorkerDB::SetVariableInReadRecursion(const DDDefinitionPtr& Definition, bool Value) {
  ForEachVariable(Definition, [&](DDVariable& variable, const std::string&) { variable.SetInReadRecursion(Value); });
}

bool CDDWorkerDB::IsVariableInReadRecursion(const DDDefinitionPtr& Definition) {
  if (!Definition) return false;
  const auto variable = ItemOf<DDVariable>(Find(Definition->Name()));
  return variable && variable->InReadRecursion();
}

void CDDWorkerDB::SetCommandInRecursion(const DDDefinitionPtr& Definition, bool Value) {
  if (Definition) {
    if (auto command = ItemOf<DDCommand>(Find(Definition->Name()))) command->SetInRecursion(Value);
    return;
  }
  for (const auto& entry : entries_) {
    if (auto command = entry.object->Command()) command->SetInRecursion(Value);
  }
}

bool CDDWorkerDB::IsCommandInRecursion(const DDDefinitionPtr& Definition) {
  if (!Definition) return false;
  const auto command = ItemOf<DDCommand>(Find(Definition->Name()));
  return command && command->InRecursion();
}

void CDDWorkerDB::SetRefreshInRecursion(const DDDefinitionPtr& Definition, bool Value) {
  if (!Definition) return;
  if (auto relation = ItemOf<DDRefreshRelation>(Find(Definition->Name()))) relation->SetInRecursion(Value);
}

bool CDDWorkerDB::IsRefreshInRecursion(const DDDefinitionPtr& Definition) {
  if (!Definition) return false;
  const auto relation = ItemOf<DDRefreshRelation>(Find(Definition->Name()));
  return relation && relation->InRecursion();
}

void CDDWorkerDB::SetUnitInRecursion(const DDDefinitionPtr& Definition, bool Value) {
  if (!Definition) return;
  if (auto relation = ItemOf<DDUnitRelation>(Find(Definition->Name()))) relation->SetInRecursion(Value);
}

bool CDDWorkerDB::IsUnitInRecursion(const DDDefinitionPtr& Definition) {
  if (!Definition) return false;
  const auto relation = ItemOf<DDUnitRelation>(Find(Definition->Name()));
  return relation && relation->InRecursion();
}

void CDDWorkerDB::ResetInRecursionFlags() {
  for (const auto& entry : entries_) {
    const auto& item = entry.object->UntypedObject();
    if (auto variable = std::dynamic_pointer_cast<DDVariable>(item)) {
      variable->SetInRecursion(false);
      variable->SetInReadRecursion(false);
    } else if (auto command = std::dynamic_pointer_cast<DDCommand>(item)) {
      command->SetInRecursion(false);
    }
  }
}

}  // namespace qv
