#include "Lib/kernel/RelationMembership.h"

#include "platform/automation/Collection.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDItemList.h"

namespace qv {

RelationMembership::Relations RelationMembership::RelationsOf(const DDItemList& list, std::string_view variableName) {
  if (list.Items() != listSeen_) {
    byVariable_.clear();
    listSeen_ = list.Items();
  }
  std::string key = Collection::FoldKey(variableName);
  if (const auto found = byVariable_.find(key); found != byVariable_.end()) return found->second;
  auto relations = std::make_shared<std::vector<DDDefinitionPtr>>();
  for (const auto& relation : listSeen_) {
    if (Runs(relation, key)) relations->push_back(relation);
  }
  Relations result = std::move(relations);
  byVariable_.emplace(std::move(key), result);
  return result;
}

bool RelationMembership::Runs(const DDDefinitionPtr& relation, const std::string& variableKey) const {
  if (!relation) return true;
  const auto found = members_.find(Collection::FoldKey(relation->Name()));
  if (found == members_.end() || !found->second.fixed) return true;
  return found->second.variables.contains(variableKey);
}

void RelationMembership::Record(std::string_view relationName, bool fixed, std::unordered_set<std::string> variables) {
  if (!fixed) variables.clear();
  // A relation never recorded runs on every change, as one whose lists are not fixed.
  auto& members = members_[Collection::FoldKey(relationName)];
  if (members.fixed == fixed && members.variables == variables) return;
  members.fixed = fixed;
  members.variables = std::move(variables);
  byVariable_.clear();
}

}  // namespace qv
