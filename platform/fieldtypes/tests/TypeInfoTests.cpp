/*
 * Checks how a type description stores range limits, enumeration entries, bit entries and index
 * values, and how it clones, compares and traces itself. The tests share no objects, so they can
 * run in any order. Entry builds an enumeration entry and Values reads a whole enumeration back in
 * order, while VbErrorOf turns an expected ComError into its number. Errors expected here are 9
 * for an index out of bounds, 5 for a key that is not present and 91 for a null entry.
 */
#include <gtest/gtest.h>

#include <functional>

#include "TestSupport.h"
#include "platform/fieldtypes/DDArray.h"
#include "platform/fieldtypes/DDBitEnumValue.h"
#include "platform/fieldtypes/DDBitEnumValueList.h"
#include "platform/fieldtypes/DDClassFlags.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDEnumValueList.h"
#include "platform/fieldtypes/DDStatusClassFlags.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDValueList.h"

namespace qv {
namespace {

using test::VbErrorOf;

// The key is not part of the entry: it goes separately to AddEnumValue or InsertEnumValue, so
// callers pass the same number twice.
std::shared_ptr<DDEnumValue> Entry(std::int32_t value, const char* text) {
  auto e = std::make_shared<DDEnumValue>();
  e->SetValue(value);
  e->SetDescription(text);
  return e;
}

// Walks the list in its own order and not by key, so comparing the result with a vector checks
// order as well as content.
std::vector<std::int32_t> Values(const DDTypeInfo& type) {
  std::vector<std::int32_t> out;
  for (const auto& e : *type.EnumValues()) out.push_back(e->Value());
  return out;
}

TEST(DDTypeInfoTest, NewTypeIsUncomputedWithScaleOneAndNoRanges) {
  DDTypeInfo type;
  EXPECT_EQ(type.TypeCode(), -1);
  // Range indexes start at 0, so -1 stands for no range at all.
  EXPECT_EQ(type.LastRangeIndex(), -1);
  // The kind is checked too, because ToLong alone would also give 1 for a floating-point 1.0.
  EXPECT_EQ(type.ScalingFactor().VarType(), VT_I2);
  EXPECT_EQ(type.ScalingFactor().ToLong(), 1);
  EXPECT_TRUE(type.EnumValues()->Empty());
  // Unlike the enumeration, which is there but empty, the index values are null until someone sets
  // them.
  EXPECT_EQ(type.IndexValues(), nullptr);
}

TEST(DDTypeInfoTest, RangeBoundNeverSetIsUnsetAndReadsNull) {
  DDTypeInfo type;
  // Makes one range, index 0, with neither bound set; such a range does not count as a limit.
  type.SetLastRangeIndex(0);
  EXPECT_TRUE(type.MinValue(0).IsNull());
  EXPECT_FALSE(type.IsMinValueSet(0));
  EXPECT_FALSE(type.HasLimits());

  // One bound is enough for HasLimits, and setting the maximum must not mark the minimum as set.
  type.SetMaxValue(0, Variant(3.75));
  EXPECT_TRUE(type.IsMaxValueSet(0));
  EXPECT_FALSE(type.IsMinValueSet(0));
  EXPECT_DOUBLE_EQ(type.MaxValue(0).ToDouble(), 3.75);
  EXPECT_TRUE(type.HasLimits());

  // Null set explicitly is set, and means no limit.
  type.SetMinValue(0, Variant::Null());
  // The minimum reads Null both before and after this setting, so only IsMinValueSet can tell the
  // two states apart.
  EXPECT_TRUE(type.IsMinValueSet(0));
  EXPECT_TRUE(type.MinValue(0).IsNull());

  // Beyond the ranges: unset; a negative index is an error.
  EXPECT_TRUE(type.MaxValue(5).IsNull());
  EXPECT_FALSE(type.IsMaxValueSet(5));
  EXPECT_EQ(VbErrorOf([&] { type.MinValue(-1); }), 9);
}

TEST(DDTypeInfoTest, SettingABoundRaisesLastRangeIndexAndLoweringItDropsBounds) {
  DDTypeInfo type;
  // Setting a bound of range 1 on a type without ranges takes the last index from -1 straight to
  // 1, and range 0 comes into being as an empty pair.
  type.SetMinValue(1, Variant(std::int16_t{5}));
  type.SetMaxValue(1, Variant(std::int16_t{100}));
  EXPECT_EQ(type.RangeUpperIndex(), 1);
  EXPECT_FALSE(type.IsMinValueSet(0));  // a pair with neither bound set
  type.SetLastRangeIndex(0);
  EXPECT_FALSE(type.IsMinValueSet(1));
  // Raising the index again must give an empty range: the 5 and 100 dropped by the lowering may
  // not come back.
  type.SetLastRangeIndex(1);
  EXPECT_TRUE(type.MinValue(1).IsNull());
  EXPECT_EQ(VbErrorOf([&] { type.SetLastRangeIndex(-2); }), 9);
}

TEST(DDTypeInfoTest, EnumerationKeepsOrderOfAddingAndReplacesUnderPresentKeyInPlace) {
  DDTypeInfo type;
  type.SetMaxEnumValue(2);
  type.AddEnumValue(2, Entry(2, "Disable"));
  type.AddEnumValue(1, Entry(1, "Alarm"));
  type.AddEnumValue(0, Entry(0, "Warning"));
  EXPECT_EQ(Values(type), (std::vector<std::int32_t>{2, 1, 0}));
  // Key 1 stands second and keeps that place; only the entry under it is exchanged, so the order
  // stays 2, 1, 0.
  type.AddEnumValue(1, Entry(1, "Alarm 2"));
  EXPECT_EQ(Values(type), (std::vector<std::int32_t>{2, 1, 0}));
  EXPECT_EQ(type.EnumValue(1)->Description(), "Alarm 2");
  // Three entries give an upper index of 3, since positions count from 1. KeyAt(1) is therefore
  // the first key added, 2.
  EXPECT_EQ(type.EnumUpperIndex(), 3);
  EXPECT_EQ(type.EnumValues()->KeyAt(1), 2);
}

TEST(DDTypeInfoTest, MissingEnumerationValueRaisesInvalidProcedureCall) {
  DDTypeInfo type;
  type.AddEnumValue(0, Entry(0, "Normal"));
  EXPECT_EQ(VbErrorOf([&] { type.EnumValue(7); }), 5);
  // FindEnumValue is the lookup for callers that expect gaps: it returns null where EnumValue
  // raises error 5.
  EXPECT_EQ(type.FindEnumValue(7), nullptr);
  EXPECT_EQ(VbErrorOf([&] { type.AddEnumValue(3, nullptr); }), 91);
}

TEST(DDTypeInfoTest, SettingTheHighestValueStartsANewEnumeration) {
  // A builder that fills the type it already holds: the conditional entry of the earlier run
  // must not survive.
  DDTypeInfo type;
  type.SetMaxEnumValue(250);
  for (int v : {2, 3, 4, 250}) type.AddEnumValue(v, Entry(v, "x"));
  // The same maximum again still empties the list, so the restart does not depend on the number
  // changing. Without it key 4 would remain and the result would be 2, 3, 4, 250. A builder must
  // therefore set the maximum before it adds entries.
  type.SetMaxEnumValue(250);
  for (int v : {2, 3, 250}) type.AddEnumValue(v, Entry(v, "x"));
  EXPECT_EQ(Values(type), (std::vector<std::int32_t>{2, 3, 250}));
  EXPECT_EQ(type.MaxEnumValue(), 250);
}

TEST(DDTypeInfoTest, InsertEnumValueAtPosition) {
  DDTypeInfo type;
  type.AddEnumValue(1, Entry(1, "a"));
  type.AddEnumValue(3, Entry(3, "c"));
  // The order runs 1, 3, then 1, 2, 3 after this insert. Position 99 lies past the end and appends
  // 4, and moving key 3 to position 1 gives 3, 1, 2, 4.
  type.InsertEnumValue(2, 2, Entry(2, "b"));
  type.InsertEnumValue(99, 4, Entry(4, "d"));
  type.InsertEnumValue(1, 3, Entry(3, "c2"));  // a present key moves
  EXPECT_EQ(Values(type), (std::vector<std::int32_t>{3, 1, 2, 4}));
}

TEST(DDTypeInfoTest, BitsKeyedByMaskAndRestartedByHighestMask) {
  DDTypeInfo type;
  type.SetMaxBitMask(128);
  for (int mask = 1; mask <= 128; mask <<= 1) {
    auto bit = std::make_shared<DDBitEnumValue>();
    bit->SetMask(mask);
    type.AddBitEnumValue(mask, bit);
  }
  EXPECT_EQ(type.BitEnumUpperIndex(), 8);
  EXPECT_EQ(type.BitEnumValue(16)->Mask(), 16);
  // Masks 1 and 2 are both present, but 3 is looked up as a key of its own and not as a
  // combination of bits.
  EXPECT_EQ(VbErrorOf([&] { type.BitEnumValue(3); }), 5);
  // All eight entries go, even those for masks 1, 2 and 4 that would fit under the new maximum.
  type.SetMaxBitMask(4);
  EXPECT_EQ(type.BitEnumValues()->Count(), 0);
}

TEST(DDTypeInfoTest, CloneCopiesRangesAndIndexValuesAndSharesEntriesUntilChanged) {
  DDTypeInfo type;
  type.SetTypeCode(6);
  type.SetMinValue(0, Variant(0.01));
  type.AddEnumValue(1, Entry(1, "one"));
  auto array = std::make_shared<DDArray>();
  type.SetIndexArray(array);
  auto values = std::make_shared<DDValueList>();
  values->Add(Variant(std::int16_t{2}));
  type.SetIndexValues(values);

  auto copy = type.Clone();
  EXPECT_TRUE(copy->IsEqual(type));
  // The index array stays the same object in the clone, whereas the list of index values is
  // copied.
  EXPECT_EQ(copy->IndexArray(), array);
  EXPECT_NE(copy->IndexValues(), values);
  EXPECT_EQ(copy->EnumValue(1), type.EnumValue(1));  // entries are shared, never changed once added

  // Adding key 2 and removing key 1 leaves the copy with one entry, the same count as the source,
  // so the descriptions are compared as well.
  copy->AddEnumValue(2, Entry(2, "two"));
  copy->RemoveEnumValue(1);
  copy->IndexValues()->Add(Variant(std::int16_t{3}));
  copy->SetMinValue(0, Variant(1.0));
  EXPECT_EQ(type.EnumUpperIndex(), 1);
  EXPECT_EQ(type.EnumValue(1)->Description(), "one");
  EXPECT_EQ(copy->EnumUpperIndex(), 1);
  EXPECT_EQ(copy->EnumValue(2)->Description(), "two");
  EXPECT_EQ(type.IndexValues()->Count(), 1);
  EXPECT_DOUBLE_EQ(type.MinValue(0).ToDouble(), 0.01);
  EXPECT_FALSE(copy->IsEqual(type));
}

// Equality looks at every bound: whether it is set (a bound set to Null differs from one never
// set), and its value.
TEST(DDTypeInfoTest, EqualityComparesEveryRangeBound) {
  struct Case {
    const char* name;
    std::function<void(DDTypeInfo&)> change;
    bool equal;
  };
  const Case cases[] = {
      {"unchanged", [](DDTypeInfo&) {}, true},
      {"same minimum set again", [](DDTypeInfo& t) { t.SetMinValue(0, Variant(0.5)); }, true},
      {"other minimum", [](DDTypeInfo& t) { t.SetMinValue(0, Variant(0.25)); }, false},
      {"other maximum of the second range", [](DDTypeInfo& t) { t.SetMaxValue(1, Variant(std::int16_t{9})); }, false},
      {"maximum of the first range set to Null", [](DDTypeInfo& t) { t.SetMaxValue(0, Variant::Null()); }, false},
      {"a third range without bounds", [](DDTypeInfo& t) { t.SetLastRangeIndex(2); }, false},
      {"the second range dropped", [](DDTypeInfo& t) { t.SetLastRangeIndex(0); }, false},
  };
  // Range 0 has only a minimum and range 1 only a maximum. Setting the first maximum to Null thus
  // changes no value that can be read, only whether the bound is set.
  DDTypeInfo type;
  type.SetMinValue(0, Variant(0.5));
  type.SetMaxValue(1, Variant(std::int16_t{8}));
  for (const auto& c : cases) {
    const auto changed = type.Clone();
    c.change(*changed);
    EXPECT_EQ(changed->IsEqual(type), c.equal) << c.name;
    // Compared from both sides, since a comparison that walked only its own ranges could miss a
    // range that just the other side has.
    EXPECT_EQ(type.IsEqual(*changed), c.equal) << c.name;
  }
}

TEST(DDTypeInfoTest, CompareEnumerationLooksAtValuesTextsAndOrder) {
  DDTypeInfo a;
  DDTypeInfo b;
  a.AddEnumValue(0, Entry(0, "Off"));
  a.AddEnumValue(1, Entry(1, "On"));
  b.AddEnumValue(0, Entry(0, "Off"));
  b.AddEnumValue(1, Entry(1, "On"));
  EXPECT_TRUE(a.CompareEnumeration(b));
  // EnumValue hands out the stored entry itself, so this changes b directly. The texts now differ
  // only in case, and that is enough to make them unequal.
  b.EnumValue(1)->SetDescription("ON");
  EXPECT_FALSE(a.CompareEnumeration(b));
  DDTypeInfo c;
  c.AddEnumValue(1, Entry(1, "On"));
  c.AddEnumValue(0, Entry(0, "Off"));
  EXPECT_FALSE(a.CompareEnumeration(c));
}

TEST(DDTypeInfoTest, StatusClassesKeepOutputClassesAndCopyDeep) {
  auto bit = std::make_shared<DDBitEnumValue>();
  bit->SetMask(2);
  auto classes = std::make_shared<DDStatusClassFlags>();
  // 15 is the highest class index accepted; 16 raises error 9.
  classes->SetItem(15, true);
  EXPECT_EQ(VbErrorOf([&] { classes->SetItem(16, true); }), 9);
  bit->SetStatusClasses(classes);
  auto copy = bit->Clone();
  EXPECT_TRUE(copy->IsEqual(*bit));
  // The flags are copied along with the bit entry, so class 0 set on the copy may not show in the
  // original.
  copy->StatusClasses()->SetItem(0, true);
  EXPECT_FALSE(classes->Item(0));
  EXPECT_EQ(bit->Reference(), nullptr);
  EXPECT_EQ(bit->ClassFlags(), nullptr);
}

TEST(DDTypeInfoTest, TraceTextPerLevel) {
  DDTypeInfo type;
  type.SetTypeCode(0);
  type.SetDisplayFormat("4.2f");
  type.SetEditFormat("%G");
  type.SetMinValue(0, Variant(3.3));
  // Each level keeps the text of the level below and appends to it. A maximum that was never set
  // is printed as Null, which gives 3.3..Null.
  EXPECT_EQ(type.TraceText(0), "Type:0");
  EXPECT_EQ(type.TraceText(1), "Type:0 Size=0 Fmt=4.2f/%G Scale=1");
  EXPECT_EQ(type.TraceText(2), "Type:0 Size=0 Fmt=4.2f/%G Scale=1 Ranges=3.3..Null Enums=0 Bits=0");
}

}  // namespace
}  // namespace qv
