/*
 * Checks how placeholder entries of a layout menu, named "__" and a number, get the names of
 * reported menu items. The helpers build both sides: a three-column table of items and a list of
 * records whose placeholder flag and number come from ParseIndexedName. MatchMenuItems then
 * renames the records in place and returns the number of changes, so the tests compare both the
 * count and the resulting names.
 */
#include "controls/dialoghostview/PlaceholderMatching.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interfaces/displaycontrols/DisplayControlTypes.h"

namespace qv::display {
namespace {

// One row of the reported table. The default kind 0 makes it a candidate for a placeholder; an
// empty Variant as name or kind makes the row unreadable.
struct Item {
  Variant name;
  std::int32_t flags = 0;
  Variant kind = Variant(std::int32_t{0});
};

Variant Items(const std::vector<Item>& items) {
  VariantArray table = VariantArray::Table(static_cast<std::int32_t>(items.size()), 3);
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(items.size()); ++i) {
    table.At(i, 0) = items[i].name;
    table.At(i, 1) = Variant(items[i].flags);
    table.At(i, 2) = items[i].kind;
  }
  return Variant(std::move(table));
}

Item Named(const char* name, std::int32_t flags = 0) { return {Variant(std::string(name)), flags}; }

// Splits each id the way the matching expects it: "__2" becomes a placeholder with number 2, while
// "A" is a named entry and keeps the number its record started with.
std::vector<MenuMatchRecord> Entries(const std::vector<std::string>& ids) {
  std::vector<MenuMatchRecord> records;
  for (const std::string& id : ids) {
    MenuMatchRecord record;
    record.name = id;
    record.placeholder = ParseIndexedName(id, record.number);
    records.push_back(record);
  }
  return records;
}

std::vector<std::string> Names(const std::vector<MenuMatchRecord>& records) {
  std::vector<std::string> names;
  for (const auto& record : records) names.push_back(record.name);
  return names;
}

// Digits are read up to the first other character, so "__12x4" gives 12. Without a digit right
// after the two leading underscores the name is not indexed, and the number passed in stays as it
// was, here -1.
TEST(PlaceholderMatchingTest, IndexedNames) {
  struct Case {
    const char* name;
    bool indexed;
    std::int32_t number;
  } cases[] = {{"__3", true, 3},    {"__12x4", true, 12}, {"__0", true, 0},    {"__", false, -1},
               {"__a1", false, -1}, {"_3", false, -1},    {"x__3", false, -1}, {"", false, -1}};
  for (const Case& c : cases) {
    std::int32_t number = -1;
    EXPECT_EQ(ParseIndexedName(c.name, number), c.indexed) << c.name;
    EXPECT_EQ(number, c.number) << c.name;
  }
}

// The tested codes up to 26 map to themselves and those from 27 to 36 come out 7 higher, as 27
// gives 34. The codes outside 1 to 36 give 0.
TEST(PlaceholderMatchingTest, ReportedTypeCodes) {
  const std::pair<std::int32_t, std::int32_t> cases[] = {{1, 1}, {26, 26}, {27, 34}, {31, 38}, {36, 43},
                                                         {0, 0}, {37, 0},  {40, 0},  {-1, 0}};
  for (const auto& [code, varType] : cases) EXPECT_EQ(PlaceholderVarType(code), varType) << code;
}

// Each case: the layout menu's entries, the reported items, the names afterwards and the changes.
TEST(PlaceholderMatchingTest, PlaceholdersKeepTheirDistanceToNamedEntries) {
  // In the first case A is entry 0 and item 0, so "__1", one place after it, takes item 1, which
  // is X, and "__2" takes Y. Hidden items are passed over when counting: after A and the hidden H,
  // "__1" gets Z. A placeholder that finds no item keeps its name and is not counted as a change.
  struct Case {
    const char* title;
    std::vector<std::string> entries;
    std::vector<Item> items;
    std::vector<std::string> names;
    std::int32_t changes;
  };
  const Case cases[] = {
      {"between two named entries",
       {"A", "__1", "__2", "B"},
       {Named("A"), Named("X"), Named("Y"), Named("B")},
       {"A", "X", "Y", "B"},
       2},
      {"after the last named entry", {"A", "__1"}, {Named("A"), Named("X")}, {"A", "X"}, 1},
      {"before the first named entry", {"__1", "B"}, {Named("X"), Named("B")}, {"X", "B"}, 1},
      {"no named entry: the first free items", {"__1", "__2"}, {Named("X"), Named("Y")}, {"X", "Y"}, 2},
      {"hidden item never given", {"A", "__1"}, {Named("A"), Named("H", MENUITEM_HIDDEN), Named("Z")}, {"A", "Z"}, 1},
      {"hidden named item leaves its entry", {"H", "__1"}, {Named("H", MENUITEM_HIDDEN), Named("X")}, {"H", "X"}, 1},
      {"more placeholders than items", {"A", "__1", "__2"}, {Named("A"), Named("X")}, {"A", "X", "__2"}, 1},
      {"same number shares one item", {"__1", "__1"}, {Named("X")}, {"X", "X"}, 2},
      {"same number takes a second item of the name",
       {"__1", "B", "__1"},
       {Named("X"), Named("B"), Named("X")},
       {"X", "B", "X"},
       2},
      {"kind other than 0 is no candidate",
       {"__1"},
       {{Variant(std::string("K")), 0, Variant(std::int32_t{2})}, Named("X")},
       {"X"},
       1},
      {"unreadable rows skipped",
       {"__1"},
       {{Variant(), 0}, {Variant(std::string("E")), 0, Variant()}, Named("X")},
       {"X"},
       1},
  };
  // The records are built anew for each case because the matching overwrites their names.
  for (const Case& c : cases) {
    auto records = Entries(c.entries);
    EXPECT_EQ(MatchMenuItems(Items(c.items), records), c.changes) << c.title;
    EXPECT_EQ(Names(records), c.names) << c.title;
  }
}

// The second run finds X and Y already in place, so it counts nothing, and it also clears the
// changed flag that the first run had set.
TEST(PlaceholderMatchingTest, ASecondReportWithTheSameNamesChangesNothing) {
  auto records = Entries({"A", "__1", "__2", "B"});
  const Variant items = Items({Named("A"), Named("X"), Named("Y"), Named("B")});
  ASSERT_EQ(MatchMenuItems(items, records), 2);
  EXPECT_EQ(MatchMenuItems(items, records), 0);
  EXPECT_FALSE(records[1].changed);
}

// -1 tells "nothing to match" apart from 0, which means matched without a change. The records must
// stay untouched.
TEST(PlaceholderMatchingTest, NoTableOrNoEntriesGivesMinusOne) {
  auto records = Entries({"__1"});
  EXPECT_EQ(MatchMenuItems(Variant(std::string("A")), records), -1);
  std::vector<MenuMatchRecord> none;
  EXPECT_EQ(MatchMenuItems(Items({Named("A")}), none), -1);
  EXPECT_EQ(records[0].name, "__1");
}

}  // namespace
}  // namespace qv::display
