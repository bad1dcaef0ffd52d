// CDDWorkerDB: conditional dependencies between items and the variables their attributes read,
// and the static objects whose attributes never change.

#include "Lib/database/CDDWorkerDB.h"
#include "platform/automation/Collection.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDataSet.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"

namespace qv {

namespace {

using DataSetIndex = std::unordered_map<std::string, std::shared_ptr<DDDataSet>>;

void Record(std::unique_ptr<DataSetIndex>& index, const std::string& key, const DDDefinitionPtr& member) {
  if (!index) index = std::make_unique<DataSetIndex>();
  auto& set = (*index)[Collection::FoldKey(key)];
  if (!set) set = std::make_shared<DDDataSet>();
  set->AddDefinition(member);
}

bool Holds(const std::unique_ptr<DataSetIndex>& index, const std::string& key, const DDDefinitionPtr& member) {
  if (!index) return false;
  const auto it = index->find(Collection::FoldKey(key));
  return it != index->end() && it->second->Contains(member);
}

}  // namespace

void CDDWorkerDB::SetDetectConditionalObjects(bool Value) {
  detectConditionalObjects_ = Value;
  if (!Value) return;
  for (const auto& entry : entries_) entry.object->SetAttributesAvailable(false);
}

void CDDWorkerDB::AddConditionalDependency(const DDDefinitionPtr& Item, const DDDefinitionPtr& Variable) {
  if (!Item || !Variable) RaiseVbError(VbErrorCode::ObjectNotSet, "CDDWorkerDB.AddConditionalDependency");
  Record(conditionalDependencies_, Item->Name(), Variable);
}

void CDDWorkerDB::AddConditionalDependent(const DDDefinitionPtr& Item, const DDDefinitionPtr& Variable) {
  if (!Item || !Variable) RaiseVbError(VbErrorCode::ObjectNotSet, "CDDWorkerDB.AddConditionalDependent");
  Record(dependents_, Variable->Name(), Item);
}

bool CDDWorkerDB::HasConditionalDependency(const DDDefinitionPtr& Item, const DDDefinitionPtr& Variable) const {
  if (!Item || !Variable) return false;
  return Holds(conditionalDependencies_, Item->Name(), Variable) || Holds(dependents_, Variable->Name(), Item);
}

void CDDWorkerDB::InvalidateDependents(const DDDefinitionPtr& variable, DDDataSet& visited) {
  if (!dependents_ || !variable) return;
  const auto it = dependents_->find(Collection::FoldKey(variable->Name()));
  if (it == dependents_->end()) return;
  const auto items = it->second;  // kept alive while the walk goes on
  for (const auto& item : *items) {
    if (visited.Contains(item)) continue;
    Require(item, "CDDWorkerDB.InvalidateDependents").object->SetAttributesAvailable(false);
    visited.Add(item);
    // An item that read an element of an array or a member of a collection depends on it.
    if (item->Kind() == DDItemKind::Array || item->Kind() == DDItemKind::Collection) {
      InvalidateDependents(item, visited);
    }
  }
}

void CDDWorkerDB::SetStaticObjects(std::shared_ptr<Collection> List) {
  staticObjects_ = List ? std::move(List) : std::make_shared<Collection>();
}

bool CDDWorkerDB::IsStaticObject(const DDDefinitionPtr& Definition) const {
  if (!Definition || !staticObjects_->Exists(Definition->Name())) return false;
  return TryValue([&] { return staticObjects_->Item(Variant(Definition->Name())).IsString(); }).value_or(false);
}

}  // namespace qv
