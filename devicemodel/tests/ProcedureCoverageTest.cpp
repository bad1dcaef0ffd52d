// Every registered variable, command, relation, array and collection has an attribute procedure, and
// every registered method its attributes and its body.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "devicemodel/framework/ArrayRegistry.h"
#include "devicemodel/framework/CollectionRegistry.h"
#include "devicemodel/framework/CommandRegistry.h"
#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/framework/MethodRegistry.h"
#include "devicemodel/framework/RelationRegistry.h"
#include "devicemodel/framework/VariableRegistry.h"

namespace qv {
namespace {

// Walks the registration tables and asks the matching finder for each name, failing for a name
// whose finder returns null. The first test gathers the gaps before reporting them, while the
// second reports them as it goes. Neither needs a model, since tables and finders are free
// functions.
TEST(ProcedureCoverageTest, EveryRegisteredItemHasAProcedure) {
  // A set reports a name once, even if several tables lack its procedure, and in sorted order.
  std::set<std::string> missing;
  const auto check = [&](const char* name, bool found) {
    if (!found) missing.insert(name);
  };
  for (const char* name : VariableTable()) check(name, FindVarAttrs(name) != nullptr);
  for (const char* name : CommandTable()) check(name, FindCmdAttrs(name) != nullptr);
  for (const char* name : ArrayTable()) check(name, FindArrayAttrs(name) != nullptr);
  for (const char* name : CollectionTable()) check(name, FindCollectionAttrs(name) != nullptr);
  // Relations of both kinds share one table, so the kind picks the finder: 6 is a unit relation,
  // anything else is looked up as a refresh relation.
  for (const RelationRow& row : RelationTable())
    check(row.name, row.kind == 6 ? FindUnitRelation(row.name) != nullptr : FindRefreshRelation(row.name) != nullptr);
  for (const auto& name : missing) ADD_FAILURE() << name << " has no procedure";
}

TEST(ProcedureCoverageTest, EveryRegisteredMethodHasAttributesAndABody) {
  for (const char* name : MethodTable()) {
    EXPECT_TRUE(FindMethodAttrs(name) != nullptr) << name << " has no attribute procedure";
    EXPECT_TRUE(FindMethodBody(name) != nullptr) << name << " has no body";
  }
}

}  // namespace
}  // namespace qv
