#include "layoutmodel/LayoutRecords.h"

#include <gtest/gtest.h>

#include "layoutmodel/ModuleRecords.h"

namespace qv::layout {
namespace {

TEST(LayoutRecordsTest, ConditionalLabelsAndToolTipsShareOneEntryPerKey) {
  CLabelDec label;
  label.SetLabel("Plain", 3, "");
  label.SetToolTip("tip 2", "2");
  label.SetLabel("two", 9, "2");
  label.SetLabel("Two", 0, "two");  // keys differ in letter case
  std::string text;
  label.GetLabel(text);
  EXPECT_EQ(text, "Plain");
  EXPECT_EQ(label.GetLabelOrder(), 3);  // the order goes with the plain label only
  EXPECT_TRUE(label.IsConditionalLabel());
  std::vector<CCondLabel> entries;
  label.GetCondLabels(entries);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].m_strDdString, "2");
  EXPECT_EQ(entries[0].m_strLabel, "two");
  EXPECT_EQ(entries[0].m_strToolTip, "tip 2");
  EXPECT_EQ(entries[1].m_strDdString, "two");
  EXPECT_EQ(entries[1].m_strToolTip, "");
}

TEST(LayoutRecordsTest, AnIndexKeepsTheFirstRecordAndSkipsEmptyIdentifiers) {
  CItemMap index;
  CLabelDec first, second, unnamed;
  first.m_strId = second.m_strId = "A";
  index.AddItem(&first);
  index.AddItem(&second);
  index.AddItem(&unnamed);
  index.AddItem(nullptr);
  EXPECT_EQ(index.Count(), 1u);
  EXPECT_EQ(index.FindItem("A"), &first);
  EXPECT_EQ(index.FindItem("a"), nullptr);
  // A record kind that does not override an operation ignores it.
  index.SetToolTip("ignored", "");
  std::string out = "kept";
  index.GetLabel(out);
  EXPECT_EQ(out, "kept");
  EXPECT_EQ(first.FindItem("x"), nullptr);
  EXPECT_EQ(first.NextLabelOrder(), 0);
}

TEST(LayoutRecordsTest, NumbersReadAsAtolDoes) {
  struct Case {
    const char* text;
    std::int32_t value;
  } cases[] = {{"16abc", 16}, {"-1", -1}, {"  7", 7}, {"0x10", 0}, {"abc", 0}, {"", 0}, {"+42", 42}, {"- 3", 0}};
  for (const auto& c : cases) EXPECT_EQ(AtolText(c.text), c.value) << c.text;
}

TEST(LayoutRecordsTest, FlagsAreFalseOnlyForFalseAndZero) {
  struct Case {
    const char* text;
    bool value;
  } cases[] = {{"FALSE", false}, {"false", false}, {"FaLsE", false}, {"0", false}, {"no", true},
               {"off", true},    {"", true},       {" 0", true},     {"1", true}};
  for (const auto& c : cases) EXPECT_EQ(FlagText(c.text), c.value) << '"' << c.text << '"';
}

class EnumItemsTest : public ::testing::Test {
protected:
  void Add(const char* id, const char* ddString = "") {
    CEnumItem scratch;
    scratch.m_strId = id;
    scratch.m_strDdString = ddString;
    variable_.AddItem(&scratch);
  }
  std::vector<std::string> OrderedIds() const {
    std::vector<CEnumItem*> items;
    variable_.CopyEnumItemsInOrder(items);
    std::vector<std::string> ids;
    for (const auto* item : items) ids.push_back(item->m_strId + "/" + item->m_strDdString);
    return ids;
  }
  CVarDec variable_;
};

TEST_F(EnumItemsTest, DuplicatesStayAndLookupsFindTheFirstMatch) {
  Add("1", "a");
  Add("1", "b");
  Add(" -2x");
  ASSERT_EQ(variable_.m_enumItems.m_vecItems.size(), 3u);
  EXPECT_EQ(variable_.m_enumItems.m_vecItems[2]->m_nValue, -2);
  EXPECT_EQ(variable_.FindItem("1"), variable_.m_enumItems.m_vecItems[0].get());
  EXPECT_EQ(variable_.FindItemByText("1", "b"), variable_.m_enumItems.m_vecItems[1].get());
  EXPECT_EQ(variable_.FindItemByText("1", "c"), nullptr);
}

TEST_F(EnumItemsTest, OrderedCopyIsStableByLabelOrderAndDropsNoItem) {
  Add("a");
  Add("b");
  Add("c");
  EXPECT_EQ(OrderedIds(), (std::vector<std::string>{"a/", "b/", "c/"}));
  // Orders 2, 0, 1 given by the localized texts.
  auto& items = variable_.m_enumItems.m_vecItems;
  const std::int32_t first = variable_.NextLabelOrder();  // 0
  items[1]->SetLabel("B", first, "");
  items[2]->SetLabel("C", variable_.NextLabelOrder(), "");
  items[0]->SetLabel("A", variable_.NextLabelOrder(), "");
  EXPECT_EQ(OrderedIds(), (std::vector<std::string>{"b/", "c/", "a/"}));
  // An item that never got a localized label has order 0 and follows the first one of order 0.
  Add("d");
  EXPECT_EQ(OrderedIds(), (std::vector<std::string>{"b/", "d/", "c/", "a/"}));
}

TEST(ModuleRecordsTest, FeaturesMenusAndDisplaysOfAModule) {
  CModuleDec module;
  module.SetFeature("F", "1");
  module.SetFeature("F", "2");
  std::string value = "untouched";
  EXPECT_FALSE(module.GetFeature("f", value));
  EXPECT_EQ(value, "untouched");
  EXPECT_TRUE(module.GetFeature("F", value));
  EXPECT_EQ(value, "2");

  auto flagged = std::make_unique<CMenuDec>();
  flagged->m_strId = "shared";
  flagged->m_bRwroCond = true;
  flagged->AddNavItem(CNavItem{"v", "", "D1", VARIABLE, ""});
  auto plain = std::make_unique<CMenuDec>();
  plain->m_strId = "plain";
  plain->AddNavItem(CNavItem{"v", "", "D1", VARIABLE, ""});
  plain->AddNavItem(CNavItem{"w", "", "D2", VARIABLE, ""});
  module.AddMenu(std::move(flagged));
  module.AddMenu(std::move(plain));
  for (const char* id : {"D1", "D2", "shared"}) {
    auto display = std::make_unique<CPardisDec>();
    display->m_strId = id;
    module.AddDisplay(std::move(display));
  }
  module.MarkRwroDisplays();
  EXPECT_TRUE(module.m_vecDisplays[0]->m_bRwroCond);
  EXPECT_FALSE(module.m_vecDisplays[1]->m_bRwroCond);
  // A display named like a menu stays in the list but the index keeps the menu.
  EXPECT_EQ(module.FindDisplay("shared"), nullptr);
  EXPECT_EQ(module.FindDisplay("D2"), module.m_vecDisplays[1].get());
  EXPECT_EQ(module.FindMenuIndex("plain"), 1);
  EXPECT_EQ(module.FindMenuIndex("none"), -1);
  std::string pardis = "untouched";
  EXPECT_FALSE(module.m_vecMenus[0]->FindNavItem("w", pardis));
  EXPECT_EQ(pardis, "untouched");
}

}  // namespace
}  // namespace qv::layout
