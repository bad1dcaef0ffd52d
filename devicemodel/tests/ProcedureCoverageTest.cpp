// Every registered variable, command, relation, array and collection has an attribute procedure,
// except the names listed here, which are still to be built; the list only shrinks.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "devicemodel/ArrayRegistry.h"
#include "devicemodel/CollectionRegistry.h"
#include "devicemodel/CommandRegistry.h"
#include "devicemodel/ItemProcedures.h"
#include "devicemodel/RelationRegistry.h"
#include "devicemodel/VariableRegistry.h"

namespace qv {
namespace {

// Registered items without a procedure yet.
const std::set<std::string> kNotYetBuilt = {
#include "devicemodel/tests/ProcedureCoverageBacklog.inc"
};

TEST(ProcedureCoverageTest, EveryRegisteredItemHasAProcedureOrIsListedAsNotYetBuilt) {
  std::set<std::string> missing;
  std::set<std::string> built;
  const auto check = [&](const char* name, bool found) { (found ? built : missing).insert(name); };
  for (const char* name : VariableTable()) check(name, FindVarAttrs(name) != nullptr);
  for (const char* name : CommandTable()) check(name, FindCmdAttrs(name) != nullptr);
  for (const char* name : ArrayTable()) check(name, FindArrayAttrs(name) != nullptr);
  for (const char* name : CollectionTable()) check(name, FindCollectionAttrs(name) != nullptr);
  for (const RelationRow& row : RelationTable())
    check(row.name, row.kind == 6 ? FindUnitRelation(row.name) != nullptr : FindRefreshRelation(row.name) != nullptr);

  for (const auto& name : missing) EXPECT_TRUE(kNotYetBuilt.count(name)) << name << " has no procedure";
  for (const auto& name : kNotYetBuilt)
    EXPECT_FALSE(built.count(name)) << name << " has a procedure now: take it off the list";
  std::cout << "items without a procedure: " << missing.size() << "\n";
}

}  // namespace
}  // namespace qv
