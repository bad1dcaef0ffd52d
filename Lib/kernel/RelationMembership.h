#pragma once
// RelationMembership: which relations of the kernel's relation list a change of a variable runs.
// A relation's lists are a function of the values its computation read: a change runs it when it
// names the changed variable, or when a value its last computation read has changed since (by the
// database's change stamps, so that writes past the relations are seen too). A relation whose lists
// read no value names the same variables on every run. A relation not yet computed, or being
// computed, runs on every change. The lists its last computation gave are kept: while the values
// it read hold, computing it again would give the same lists.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Lib/kernel/ValueReadSet.h"
#include "interfaces/FieldTypesFwd.h"
#include "platform/fieldtypes/DDItem.h"

namespace qv {

class RelationMembership {
public:
  using Relations = std::vector<DDDefinitionPtr>;

  // The relations of `list`, in its order, that a change of the variable runs; `database` holds
  // the values the relations read.
  Relations RelationsOf(const DDItemList& list, std::string_view variableName,
                        const IDDWorkerDBInternalPtr& database);

  // A relation's computation begins and ends (they nest).
  void BeginComputing(std::string_view relationName);
  void EndComputing(std::string_view relationName);

  // Records a relation's last computation: the relation it gave, the variables its lists named
  // (folded names) and the values it read.
  void Record(std::string_view relationName, DDItemPtr computed, ValueReadSet reads,
              std::unordered_set<std::string> variables);
  // Records a computation that gave no lists: the relation runs on every change.
  void RecordUnknown(std::string_view relationName);

  // The relation as its last computation gave it, with the values that computation read, while
  // every value read is available and unchanged and the relation is not being computed.
  struct Kept {
    DDItemPtr relation;  // nullptr: compute it again
    const ValueReadSet* reads = nullptr;
  };
  Kept Current(std::string_view relationName, const IDDWorkerDBInternalPtr& database) const;

private:
  struct Members {
    bool recorded = false;
    int computing = 0;
    DDItemPtr computed;
    ValueReadSet reads;
    std::unordered_set<std::string> variables;  // folded names
  };
  // One relation of a variable's list: always run (condition nullptr), or when its condition's
  // reads have changed or it is being computed.
  struct Candidate {
    DDDefinitionPtr relation;
    const Members* condition = nullptr;
  };
  Members& MembersOf(std::string_view relationName);
  // nullptr with `runs` set: always; nullptr without: never.
  const Members* Condition(const DDDefinitionPtr& relation, const std::string& variableKey, bool& runs) const;

  // Node-based: the candidates keep pointers to the members.
  std::unordered_map<std::string, Members> members_;                  // folded relation name
  std::unordered_map<std::string, std::vector<Candidate>> byVariable_;  // folded variable name
  std::vector<DDDefinitionPtr> listSeen_;  // the list byVariable_ was built from
};

}  // namespace qv
