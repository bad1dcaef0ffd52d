// Every registered variable, command, relation, array and collection has an attribute procedure, and
// every registered method its attributes and its body.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <string_view>

#include "devicemodel/framework/ArrayRegistry.h"
#include "devicemodel/framework/CollectionRegistry.h"
#include "devicemodel/framework/CommandRegistry.h"
#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/framework/MethodRegistry.h"
#include "devicemodel/framework/RelationRegistry.h"
#include "devicemodel/framework/VariableRegistry.h"

namespace qv {
namespace {

TEST(ProcedureCoverageTest, EveryRegisteredItemHasAProcedure) {
  std::set<std::string> missing;
  const auto check = [&](const char* name, bool found) {
    if (!found) missing.insert(name);
  };
  for (const char* name : VariableTable()) check(name, FindVarAttrs(name) != nullptr);
  for (const char* name : CommandTable()) check(name, FindCmdAttrs(name) != nullptr);
  for (const char* name : ArrayTable()) check(name, FindArrayAttrs(name) != nullptr);
  for (const char* name : CollectionTable()) check(name, FindCollectionAttrs(name) != nullptr);
  for (const RelationRow& row : RelationTable())
    check(row.name, row.kind == 6 ? FindUnitRelation(row.name) != nullptr : FindRefreshRelation(row.name) != nullptr);
  for (const auto& name : missing) ADD_FAILURE() << name << " has no procedure";
}

// Methods still being built; each leaves this list with its attributes and body.
constexpr std::array<std::string_view, 7> kMethodsNotYetBuilt = {
    "method_configure_device",    "METHOD_configure_hot_backup_new",         "METHOD_configure_min_max",
    "configure_message_2_method", "configure_message_3_method",              "communication_change_method",
    "communication_change_method_menu_display"};

TEST(ProcedureCoverageTest, EveryRegisteredMethodHasAttributesAndABody) {
  const auto notYetBuilt = [](const char* name) {
    return std::find(kMethodsNotYetBuilt.begin(), kMethodsNotYetBuilt.end(), name) != kMethodsNotYetBuilt.end();
  };
  for (const char* name : MethodTable()) {
    if (notYetBuilt(name)) continue;
    EXPECT_TRUE(FindMethodAttrs(name) != nullptr) << name << " has no attribute procedure";
    EXPECT_TRUE(FindMethodBody(name) != nullptr) << name << " has no body";
  }
}

}  // namespace
}  // namespace qv
