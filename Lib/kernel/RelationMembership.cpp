#include "Lib/kernel/RelationMembership.h"

#include <utility>

#include "platform/automation/Collection.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDItemList.h"

namespace qv {

RelationMembership::Relations RelationMembership::RelationsOf(const DDItemList& list, std::string_view variableName,
                                                              const IDDWorkerDBInternalPtr& database) {
  if (list.Items() != listSeen_) {
    byVariable_.clear();
    listSeen_ = list.Items();
  }
  std::string key = Collection::FoldKey(variableName);
  auto found = byVariable_.find(key);
  if (found == byVariable_.end()) {
    std::vector<Candidate> candidates;
    for (const auto& relation : listSeen_) {
      bool runs = false;
      const Members* condition = Condition(relation, key, runs);
      if (condition || runs) candidates.push_back(Candidate{relation, condition});
    }
    found = byVariable_.emplace(std::move(key), std::move(candidates)).first;
  }
  Relations relations;
  relations.reserve(found->second.size());
  for (const auto& candidate : found->second) {
    const Members* condition = candidate.condition;
    if (!condition || condition->computing > 0 || condition->reads.Changed(database)) {
      relations.push_back(candidate.relation);
    }
  }
  return relations;
}

const RelationMembership::Members* RelationMembership::Condition(const DDDefinitionPtr& relation,
                                                                 const std::string& variableKey, bool& runs) const {
  runs = true;
  if (!relation) return nullptr;
  const auto found = members_.find(Collection::FoldKey(relation->Name()));
  if (found == members_.end() || !found->second.recorded) return nullptr;
  const Members& members = found->second;
  if (members.variables.contains(variableKey)) return nullptr;
  runs = false;
  return members.reads.Empty() ? nullptr : &members;
}

RelationMembership::Members& RelationMembership::MembersOf(std::string_view relationName) {
  return members_[Collection::FoldKey(relationName)];
}

void RelationMembership::BeginComputing(std::string_view relationName) { ++MembersOf(relationName).computing; }

void RelationMembership::EndComputing(std::string_view relationName) { --MembersOf(relationName).computing; }

void RelationMembership::Record(std::string_view relationName, DDItemPtr computed, ValueReadSet reads,
                                std::unordered_set<std::string> variables) {
  auto& members = MembersOf(relationName);
  members.computed = std::move(computed);
  // The candidates of a variable depend on whether the relation is recorded, names the variable
  // and read values; the reads themselves are looked at on every change.
  const bool sameCandidates =
      members.recorded && members.reads.Empty() == reads.Empty() && members.variables == variables;
  members.recorded = true;
  members.reads = std::move(reads);
  members.variables = std::move(variables);
  if (!sameCandidates) byVariable_.clear();
}

void RelationMembership::RecordUnknown(std::string_view relationName) {
  auto& members = MembersOf(relationName);
  if (!members.recorded) return;
  members.recorded = false;
  members.computed.reset();
  members.reads = ValueReadSet();
  members.variables.clear();
  byVariable_.clear();
}

RelationMembership::Kept RelationMembership::Current(std::string_view relationName,
                                                     const IDDWorkerDBInternalPtr& database) const {
  const auto found = members_.find(Collection::FoldKey(relationName));
  if (found == members_.end()) return {};
  const Members& members = found->second;
  const ValueReadSet& reads = members.reads;
  if (!members.recorded || !members.computed || members.computing > 0 || reads.Unknown() || !reads.AllAvailable() ||
      reads.Changed(database) || !reads.StillAvailable()) {
    return {};
  }
  return {members.computed, &reads};
}

}  // namespace qv
