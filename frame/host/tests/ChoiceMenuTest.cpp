#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "frame/host/dataset/ChoiceMenu.h"

namespace qv {
namespace {

struct PlaceCase {
  const char* what;
  std::vector<std::string> other;
  std::vector<std::string> menu;
  std::string name;
  std::optional<std::string> inItsPlace;
};

// The entry in a variable's place is found between the neighbours both menus list, as far from
// the first; none where the menu has no entry of its own there.
TEST(EntryInThePlaceOf, PairsTheEntriesBetweenTheSameNeighbours) {
  const PlaceCase cases[] = {
      {"the units and damping of another PV",
       {"pv", "s1_units", "lower", "upper", "s1_damping", "tag"},
       {"pv", "avg_units", "lower", "upper", "avg_damping", "tag"},
       "s1_damping",
       "avg_damping"},
      {"two entries of their own in one place", {"pv", "a", "b", "tag"}, {"pv", "x", "y", "tag"}, "b", "y"},
      {"fewer entries of its own there", {"pv", "a", "b", "tag"}, {"pv", "x", "tag"}, "b", std::nullopt},
      {"none there", {"pv", "a", "tag"}, {"pv", "tag"}, "a", std::nullopt},
      {"at the menu's start", {"a", "pv", "tag"}, {"x", "pv", "tag"}, "a", "x"},
      {"at the menu's end", {"pv", "tag", "a"}, {"pv", "tag", "x"}, "a", "x"},
      {"a name the other menu does not list", {"pv", "tag"}, {"pv", "x", "tag"}, "a", std::nullopt},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(EntryInThePlaceOf(row.other, row.menu, row.name), row.inItsPlace);
  }
}

}  // namespace
}  // namespace qv
