#include "platform/automation/Collection.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/automation/Conversions.h"
#include "platform/automation/tests/TestSupport.h"
#include "platform/com/errors/ComError.h"

namespace qv {
namespace {

using test::ErrorOf;

std::vector<std::string> Texts(const Collection& collection) {
  std::vector<std::string> texts;
  for (const Variant& item : collection) texts.push_back(CStr(item));
  return texts;
}

TEST(CollectionTest, KeepsInsertionOrderAndCountsFromOne) {
  Collection c;
  c.Add("a");
  c.Add("b", "KeyB");
  c.Add(3);
  EXPECT_EQ(c.Count(), 3);
  EXPECT_EQ(CStr(c.Item(1)), "a");
  EXPECT_EQ(CStr(c.Item(2)), "b");
  EXPECT_EQ(CLng(c(3)), 3);
  EXPECT_EQ(CStr(c.Item(2.4)), "b");  // positions are rounded as Long
  EXPECT_EQ((Texts(c)), (std::vector<std::string>{"a", "b", "3"}));
  EXPECT_EQ(c.KeyAt(2), "KeyB");
  EXPECT_EQ(c.KeyAt(1), "");
}

// Whether a key must be folded before a lookup: exact for ASCII at every position (the test
// reads eight bytes at a time), and true for any byte of a multi-byte character.
TEST(CollectionTest, NeedsFoldingFindsEveryCapitalWherever) {
  const std::string lower = "sensor1_digital_units__kvx__";
  EXPECT_FALSE(Collection::NeedsFolding(lower));
  EXPECT_FALSE(Collection::NeedsFolding(""));
  EXPECT_FALSE(Collection::NeedsFolding("@[`{0_ z"));  // the neighbours of the capitals
  for (std::size_t position = 0; position < lower.size(); ++position) {
    for (const char capital : {'A', 'M', 'Z'}) {
      std::string key = lower;
      key[position] = capital;
      EXPECT_TRUE(Collection::NeedsFolding(key)) << key;
      EXPECT_NE(Collection::FoldKey(key), key);
    }
    std::string accented = lower;
    accented[position] = '\xC3';
    EXPECT_TRUE(Collection::NeedsFolding(accented)) << position;
  }
}

TEST(CollectionTest, KeysIgnoreLetterCase) {
  Collection c;
  c.Add(1, "Temperature");
  c.Add(2, "\xC3\x84nderung");  // "Änderung"
  EXPECT_EQ(CLng(c.Item("TEMPERATURE")), 1);
  EXPECT_EQ(CLng(c.Item("temperature")), 1);
  EXPECT_EQ(CLng(c.Item("\xC3\xA4NDERUNG")), 2);  // "äNDERUNG"
  EXPECT_TRUE(c.Exists("tEmPeRaTuRe"));
  EXPECT_TRUE(c.Exists("temperature"));  // folded already: looked up as it stands
  EXPECT_TRUE(c.Exists("\xC3\xA4nderung"));
  EXPECT_FALSE(c.Exists("Temp"));
  EXPECT_FALSE(Collection().Exists("temperature"));
  ASSERT_NE(c.Find("tEmPeRaTuRe"), nullptr);
  EXPECT_EQ(CLng(*c.Find("tEmPeRaTuRe")), 1);
  EXPECT_EQ(c.Find("Temp"), nullptr);
  EXPECT_EQ(ErrorOf([&] { c.Add(3, "TEMPERATURE"); }), 457);
  EXPECT_EQ(c.Count(), 2);
  // "1" is a key, not a position.
  EXPECT_EQ(ErrorOf([&] { c.Item("1"); }), 5);
}

TEST(CollectionTest, BeforeAndAfterPlaceTheNewItem) {
  Collection c;
  c.Add("b", "b");
  c.Add("d", "d");
  c.Add("a", "a", 1);
  c.Add("c", "c", Variant(), "B");
  c.Add("e", Variant(), Variant(), 4);
  c.Add("z", Variant::Missing(), Variant::Missing(), Variant::Missing());
  EXPECT_EQ((Texts(c)), (std::vector<std::string>{"a", "b", "c", "d", "e", "z"}));
  EXPECT_EQ(ErrorOf([&] { c.Add("x", Variant(), 1, 2); }), 5);
  EXPECT_EQ(ErrorOf([&] { c.Add("x", Variant(), 7); }), 9);
  EXPECT_EQ(ErrorOf([&] { c.Add("x", Variant(), "nokey"); }), 5);
  EXPECT_EQ(ErrorOf([&] { c.Add("x", "k", Variant(), 0); }), 9);
  EXPECT_FALSE(c.Exists("k"));  // a failed Add leaves nothing behind
  EXPECT_EQ(ErrorOf([&] { c.Add("x", 5); }), 13);
  EXPECT_EQ(c.Count(), 6);
  Collection empty;
  EXPECT_EQ(ErrorOf([&] { empty.Add("x", Variant(), 1); }), 9);
}

TEST(CollectionTest, RemoveByKeyOrPosition) {
  Collection c;
  c.Add("a", "ka");
  c.Add("b", "kb");
  c.Add("c", "kc");
  c.Remove("KB");
  EXPECT_EQ((Texts(c)), (std::vector<std::string>{"a", "c"}));
  EXPECT_FALSE(c.Exists("kb"));
  c.Add("b2", "kb");  // the key is free again
  c.Remove(1);
  EXPECT_EQ((Texts(c)), (std::vector<std::string>{"c", "b2"}));
  EXPECT_FALSE(c.Exists("ka"));
  EXPECT_EQ(CStr(c.Item("kc")), "c");
  EXPECT_EQ(ErrorOf([&] { c.Remove("missing"); }), 5);
  EXPECT_EQ(ErrorOf([&] { c.Remove(3); }), 9);
  EXPECT_EQ(ErrorOf([&] { c.Remove(0); }), 9);
  c.Clear();
  EXPECT_EQ(c.Count(), 0);
  EXPECT_FALSE(c.Exists("kc"));
}

TEST(CollectionTest, BadIndexesRaiseTheirErrors) {
  Collection c;
  c.Add("a", "ka");
  struct Case { Variant index; int error; };
  const Case cases[] = {
      {0, 9}, {2, 9}, {-1, 9}, {1e20, 9}, {Variant(), 9}, {"kb", 5}, {"", 5},
      {Variant::Null(), 94}, {Variant::Nothing(), 13}, {Variant(VariantArray{1}), 13},
  };
  for (const auto& entry : cases) {
    EXPECT_EQ(ErrorOf([&] { c.Item(entry.index); }), entry.error) << DebugText(entry.index);
  }
}

TEST(CollectionTest, ObjectItemsAreSharedAndTheCollectionTravelsInAVariant) {
  auto inner = std::make_shared<Collection>();
  auto outer = std::make_shared<Collection>();
  outer->Add(inner, "inner");
  inner->Add(42, "answer");
  const Variant held = outer;
  auto back = held.As<Collection>();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(CLng(back->Item("inner").As<Collection>()->Item("ANSWER")), 42);
  EXPECT_TRUE(ValueEquals(back->Item(1), Variant(inner)));
}

}  // namespace
}  // namespace qv
