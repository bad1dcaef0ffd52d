#pragma once
// RelationMembership: which relations of the kernel's relation list a change of a variable runs.
// A relation whose lists were computed without reading any value names the same variables on
// every run, so a change runs it only when it names the changed variable; a relation not yet
// computed, or whose lists depend on values, runs on every change.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "interfaces/FieldTypesFwd.h"

namespace qv {

class RelationMembership {
public:
  using Relations = std::shared_ptr<const std::vector<DDDefinitionPtr>>;

  // The relations of `list`, in its order, that a change of the variable runs.
  Relations RelationsOf(const DDItemList& list, std::string_view variableName);

  // Records the variables a relation's last computation named (folded names); `fixed`: that
  // computation read no value.
  void Record(std::string_view relationName, bool fixed, std::unordered_set<std::string> variables);

private:
  struct Members {
    bool fixed = false;
    std::unordered_set<std::string> variables;  // folded names
  };
  bool Runs(const DDDefinitionPtr& relation, const std::string& variableKey) const;

  std::unordered_map<std::string, Members> members_;        // folded relation name
  std::unordered_map<std::string, Relations> byVariable_;   // folded variable name
  std::vector<DDDefinitionPtr> listSeen_;                   // the list byVariable_ was built from
};

}  // namespace qv
