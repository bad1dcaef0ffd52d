#pragma once
// VariableAttributeCache: the variables whose last computation of attributes changed nothing in
// them, with the values that computation read. A change of any value makes every variable's
// attributes stale in the database; a variable that is still as that computation left it, whose
// read values are unchanged, would come out of a new computation the same, so it is taken as it is.

#include <memory>
#include <string>
#include <unordered_map>

#include "Lib/kernel/ValueReadSet.h"
#include "interfaces/FieldTypesFwd.h"

namespace qv {

class VariableAttributeCache {
public:
  // The reads of the variable's last computation when `current` is as that computation left it
  // and the reads still hold; nullptr otherwise.
  const ValueReadSet* Current(const std::string& variableName, const DDVariable& current,
                              const IDDWorkerDBInternalPtr& database) const;
  // A computation: the variable before it (a copy the cache may keep, as a computation that
  // changed nothing left the variable equal to it) and after it, and what it read. Only a
  // computation that changed nothing and read only available values that can be followed is kept.
  void Record(const std::string& variableName, DDVariablePtr before, const DDVariablePtr& after, ValueReadSet reads);
  void Clear() { computed_.clear(); }

private:
  struct Computed {
    DDVariablePtr variable;
    ValueReadSet reads;
  };
  std::unordered_map<std::string, Computed> computed_;  // folded variable name
};

}  // namespace qv
