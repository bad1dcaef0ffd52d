#pragma once
// The names in the device's procedure tables, to check them against the item tables: a procedure
// whose name is no item of its kind would never be called.

#include <string>
#include <vector>

namespace qv {

enum class ProcedureKind {
  VarAttrs,
  CmdAttrs,
  MenuAttrs,
  MethodAttrs,
  ArrayAttrs,
  CollectionAttrs,
  UnitRelation,
  RefreshRelation,
  MethodBody
};

// The item names of a kind's registered procedures, sorted.
std::vector<std::string> ProcedureNames(ProcedureKind kind);
// The item names registered more than once for a kind, sorted (only the first registration counts).
std::vector<std::string> DuplicateProcedureNames(ProcedureKind kind);

}  // namespace qv
