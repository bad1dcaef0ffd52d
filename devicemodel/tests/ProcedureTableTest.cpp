// The procedure tables against the item tables: every procedure belongs to a registered item of
// its kind, and no item has two. An item may still lack its procedure (it keeps the attributes it
// was registered with); a procedure whose name matches no item is a misspelling, since the
// dispatchers find procedures by the exact item name and would never call it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "devicemodel/framework/ArrayRegistry.h"
#include "devicemodel/framework/CollectionRegistry.h"
#include "devicemodel/framework/CommandRegistry.h"
#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/framework/ProcedureNames.h"
#include "devicemodel/framework/MenuRegistry.h"
#include "devicemodel/framework/MethodRegistry.h"
#include "devicemodel/framework/RelationRegistry.h"
#include "devicemodel/framework/VariableRegistry.h"

namespace qv {
namespace {

std::size_t EditDistance(const std::string& a, const std::string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                        std::tolower(static_cast<unsigned char>(b[j - 1]));
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// One line per procedure whose name is no item of its kind, naming the item it was likely meant for.
std::vector<std::string> UnmatchedProcedures(const std::vector<std::string>& procedures,
                                             const std::set<std::string>& items) {
  std::vector<std::string> problems;
  for (const auto& procedure : procedures) {
    if (items.count(procedure)) continue;
    std::string nearest;
    std::size_t best = 4;  // suggest only close names
    for (const auto& item : items) {
      const std::size_t distance = EditDistance(procedure, item);
      if (distance < best) best = distance, nearest = item;
    }
    problems.push_back("\"" + procedure + "\" names no item" + (nearest.empty() ? "" : " (meant \"" + nearest + "\"?)"));
  }
  return problems;
}

std::set<std::string> Names(std::span<const char* const> table) { return {table.begin(), table.end()}; }

std::set<std::string> RelationNames(int kind) {
  std::set<std::string> names;
  for (const auto& row : RelationTable()) {
    if (row.kind == kind) names.insert(row.name);
  }
  return names;
}

struct KindCase {
  const char* label;
  ProcedureKind kind;
  std::set<std::string> (*items)();
};

const KindCase kKinds[] = {
    {"variables", ProcedureKind::VarAttrs, [] { return Names(VariableTable()); }},
    {"commands", ProcedureKind::CmdAttrs, [] { return Names(CommandTable()); }},
    {"menus", ProcedureKind::MenuAttrs, [] { return Names(MenuTable()); }},
    {"method attributes", ProcedureKind::MethodAttrs, [] { return Names(MethodTable()); }},
    {"method bodies", ProcedureKind::MethodBody, [] { return Names(MethodTable()); }},
    {"arrays", ProcedureKind::ArrayAttrs, [] { return Names(ArrayTable()); }},
    {"collections", ProcedureKind::CollectionAttrs, [] { return Names(CollectionTable()); }},
    {"unit relations", ProcedureKind::UnitRelation, [] { return RelationNames(6); }},
    {"refresh relations", ProcedureKind::RefreshRelation, [] { return RelationNames(5); }},
};

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += "\n  " + line;
  return text;
}

TEST(ProcedureTableTest, EveryProcedureBelongsToARegisteredItemOfItsKind) {
  for (const auto& kind : kKinds) {
    const auto procedures = ProcedureNames(kind.kind);
    const auto problems = UnmatchedProcedures(procedures, kind.items());
    EXPECT_TRUE(problems.empty()) << kind.label << ":" << Lines(problems);
  }
}

TEST(ProcedureTableTest, NoItemHasTwoProcedures) {
  for (const auto& kind : kKinds) {
    EXPECT_EQ(DuplicateProcedureNames(kind.kind), std::vector<std::string>{}) << kind.label;
  }
}

// The check itself: a misspelt or mis-cased registration is found and named after the item it
// was meant for; an exact one and a missing one are not reported.
TEST(ProcedureTableTest, TheCheckFindsMisspeltRegistrations) {
  const std::set<std::string> items = {"device_status", "tag", "upperRange_value"};
  const struct {
    std::vector<std::string> procedures;
    std::vector<std::string> expected;
  } cases[] = {
      {{"device_status", "tag"}, {}},
      {{"device_staus"}, {"\"device_staus\" names no item (meant \"device_status\"?)"}},
      {{"UpperRange_value"}, {"\"UpperRange_value\" names no item (meant \"upperRange_value\"?)"}},
      {{"loop_current_mode"}, {"\"loop_current_mode\" names no item"}},
  };
  for (const auto& c : cases) EXPECT_EQ(UnmatchedProcedures(c.procedures, items), c.expected);
}

}  // namespace
}  // namespace qv
