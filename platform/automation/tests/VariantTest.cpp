/*
 * Checks Variant, the value type that holds one of many kinds, and VariantArray, the array it can
 * contain. The tests go from the kind and type name that each constructor gives, through raw
 * access and its errors, to array bounds, tables, copying and moving. The last ones compare values
 * across kinds with ValueEquals and ValueCompare. Errors are observed as run-time error numbers
 * through ErrorOf.
 */
#include "platform/automation/Variant.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/automation/Collection.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/tests/TestSupport.h"
#include "platform/com/errors/ComError.h"

namespace qv {
namespace {

using test::ErrorOf;

// Two unrelated classes let the tests ask a variant for the wrong object type. Neither adds a type
// name, so Thing shows as "Object" while Collection shows its own.
class Thing : public Object {};
class Other : public Object {};

// The C++ type of the argument picks the kind, so an int gives Long and a std::int16_t gives
// Integer. A literal must give String, although C++ would also convert its pointer to bool.
TEST(VariantTest, KindsTypeNamesAndTests) {
  struct Case { Variant value; int vt; const char* name; };
  const Case cases[] = {
      {Variant(), VT_EMPTY, "Empty"},
      {Variant::Null(), VT_NULL, "Null"},
      {Variant(true), VT_BOOL, "Boolean"},
      {Variant(std::uint8_t{1}), VT_UI1, "Byte"},
      {Variant(std::int16_t{1}), VT_I2, "Integer"},
      {Variant(1), VT_I4, "Long"},
      {Variant(std::int64_t{1}), VT_I8, "LongLong"},
      {Variant(1.0f), VT_R4, "Single"},
      {Variant(1.0), VT_R8, "Double"},
      {Variant::Currency(10000), VT_CY, "Currency"},
      {Variant::Date(1), VT_DATE, "Date"},
      {Variant("a"), VT_BSTR, "String"},
      {Variant(std::string("a")), VT_BSTR, "String"},
      {Variant(std::string_view("a")), VT_BSTR, "String"},
      {Variant(nullptr), VT_DISPATCH, "Nothing"},
      {Variant(std::make_shared<Thing>()), VT_DISPATCH, "Object"},
      {Variant(std::make_shared<Collection>()), VT_DISPATCH, "Collection"},
      {Variant::Error(VbError(5)), VT_ERROR, "Error"},
      {Variant(VariantArray{1, "a"}), VT_ARRAY | VT_VARIANT, "Variant()"},
      {Variant::Bytes({1, 2}), VT_ARRAY | VT_UI1, "Byte()"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.value.VarType(), c.vt) << c.name;
    EXPECT_EQ(c.value.TypeName(), c.name);
  }
  EXPECT_TRUE(Variant::Nothing().IsObject());
  EXPECT_TRUE(Variant::Nothing().IsNothing());
  EXPECT_FALSE(Variant(std::make_shared<Thing>()).IsNothing());
  // A missing argument is an error value with a code of its own, so it passes both tests, while
  // other error values pass only IsError.
  EXPECT_TRUE(Variant::Missing().IsMissing());
  EXPECT_TRUE(Variant::Missing().IsError());
  EXPECT_FALSE(Variant::Error(5).IsMissing());
  EXPECT_TRUE(Variant::Bytes({}).IsArray());
  // True is -1 as a number, with all bits set, not 1.
  EXPECT_EQ(CInt(Variant(true)), -1);
}

// An Empty variant counts as numeric but an empty text does not. A date is not numeric although it
// holds a number, and "1e999" fails because it exceeds the range of a double.
TEST(VariantTest, IsNumericFollowsTheRuntime) {
  for (const Variant& v : {Variant(), Variant(1), Variant(2.5), Variant(true), Variant::Currency(1),
                           Variant(" 12 "), Variant("-1.5e3"), Variant("&H1F"), Variant(std::uint8_t{3})}) {
    EXPECT_TRUE(IsNumeric(v)) << DebugText(v);
  }
  for (const Variant& v : {Variant::Null(), Variant("abc"), Variant(""), Variant("1,5"), Variant::Date(1),
                           Variant::Nothing(), Variant::Error(1), Variant(VariantArray{1}), Variant("1e999")}) {
    EXPECT_FALSE(IsNumeric(v)) << DebugText(v);
  }
}

// As<T> answers null for a wrong class or kind, whereas AsObject raises type mismatch (13) when
// the variant holds no object at all. Nothing is an object kind, so AsObject returns null for it
// without an error. An array of variants is not taken for a byte array.
TEST(VariantTest, RawAccessRaisesTypeMismatchForOtherKinds) {
  const auto thing = std::make_shared<Thing>();
  const Variant object(thing);
  EXPECT_EQ(object.AsObject(), thing);
  EXPECT_EQ(object.As<Thing>(), thing);
  EXPECT_EQ(object.As<Other>(), nullptr);
  EXPECT_EQ(Variant(5).As<Thing>(), nullptr);
  EXPECT_EQ(Variant::Nothing().AsObject(), nullptr);
  EXPECT_EQ(ErrorOf([] { Variant(5).AsObject(); }), 13);
  EXPECT_EQ(ErrorOf([] { Variant(5).AsString(); }), 13);
  EXPECT_EQ(ErrorOf([] { Variant("x").AsArray(); }), 13);
  EXPECT_EQ(ErrorOf([] { Variant(VariantArray{}).Bytes(); }), 13);
  EXPECT_EQ(ErrorOf([] { Variant(1.0).CurrencyScaled(); }), 13);
  EXPECT_EQ(ErrorOf([] { Variant(1.0).DateValue(); }), 13);
  EXPECT_EQ(ErrorOf([] { Variant(1).ErrorCode(); }), 13);
  EXPECT_EQ(ErrorOf([] { LBound(Variant(1)); }), 13);
  EXPECT_EQ(Variant::Missing().ErrorCode(), DISP_E_PARAMNOTFOUND);
}

TEST(VariantTest, ArraysHaveBoundsAndValueSemantics) {
  // Parentheses give the bounds, here indexes 1 to 3. Braces list elements instead, so
  // VariantArray{1, 2} further down has two elements.
  VariantArray array(1, 3);
  EXPECT_EQ(array.LBound(), 1);
  EXPECT_EQ(array.UBound(), 3);
  EXPECT_EQ(array.Count(), 3);
  array[1] = 10;
  array[3] = "c";
  EXPECT_EQ(ErrorOf([&] { array[0]; }), 9);
  EXPECT_EQ(ErrorOf([&] { array.At(4); }), 9);

  Variant first(array);
  Variant second = first;  // copies the elements
  // AsArray gives access to the array inside the variant, so this write would show in first if the
  // two shared their storage.
  second.AsArray()[1] = 20;
  EXPECT_EQ(CLng(first.AsArray()[1]), 10);
  EXPECT_EQ(CLng(second.AsArray()[1]), 20);
  EXPECT_EQ(LBound(first), 1);
  EXPECT_EQ(UBound(first), 3);

  VariantArray grown = array;
  // With true as the last argument, elements keep their values under the same index and new ones
  // are Empty. With false all of them start Empty.
  grown.ReDim(1, 5, true);
  EXPECT_EQ(grown.Count(), 5);
  EXPECT_EQ(CLng(grown[1]), 10);
  EXPECT_EQ(CStr(grown[3]), "c");
  EXPECT_TRUE(grown[5].IsEmpty());
  grown.ReDim(0, 1, false);
  EXPECT_TRUE(grown[0].IsEmpty());
  EXPECT_TRUE(grown[1].IsEmpty());
  // An upper bound one below the lower bound makes an empty array, and Push then fills index 0.
  grown.ReDim(0, -1);
  EXPECT_EQ(grown.Count(), 0);
  EXPECT_EQ(grown.UBound(), -1);
  grown.Push("x");
  EXPECT_EQ(CStr(grown[0]), "x");

  // An element assigned from its own array.
  Variant nested(VariantArray{Variant(VariantArray{1, 2}), 3});
  // The source lies inside the storage that the assignment replaces. It has to be taken out before
  // the old array is released, or it would be read after its end.
  nested = nested.AsArray()[0];
  EXPECT_EQ(nested.AsArray().Count(), 2);

  const Variant bytes = Variant::Bytes({7, 8, 9});
  EXPECT_EQ(LBound(bytes), 0);
  EXPECT_EQ(UBound(bytes), 2);
  EXPECT_EQ(bytes.Bytes()[2], 9);
  Variant copy = bytes;
  copy.AsBytes()[0] = 1;
  EXPECT_EQ(bytes.Bytes()[0], 7);
}

TEST(VariantTest, TablesHaveRowsFirstAndColumnsSecond) {
  // Table takes counts, not bounds: 2 rows and 3 columns give indexes 0 to 1 and 0 to 2. UBound
  // takes the dimension starting from 1.
  VariantArray table = VariantArray::Table(2, 3);
  EXPECT_EQ(table.Dimensions(), 2);
  EXPECT_EQ(table.Rows(), 2);
  EXPECT_EQ(table.Columns(), 3);
  EXPECT_EQ(table.UBound(1), 1);
  EXPECT_EQ(table.UBound(2), 2);
  EXPECT_EQ(table.LBound(2), 0);
  table.At(1, 0) = "row 1";
  table.At(0, 2) = 7;
  EXPECT_EQ(CStr(table.At(1, 0)), "row 1");
  EXPECT_EQ(CLng(table.At(0, 2)), 7);
  EXPECT_TRUE(table.At(0, 0).IsEmpty());
  // Out of either bound, a single index, growing, or a third dimension: Subscript out of range.
  EXPECT_EQ(ErrorOf([&] { table.At(2, 0); }), 9);
  EXPECT_EQ(ErrorOf([&] { table.At(0, 3); }), 9);
  EXPECT_EQ(ErrorOf([&] { table[0]; }), 9);
  EXPECT_EQ(ErrorOf([&] { table.Push(1); }), 9);
  EXPECT_EQ(ErrorOf([&] { table.UBound(3); }), 9);
  EXPECT_EQ(ErrorOf([&] { VariantArray(0, 2).At(0, 0); }), 9);

  // Tables compare by shape and elements: a 2 by 3 table is no 3 by 2 table with the same items.
  VariantArray other = VariantArray::Table(3, 2);
  EXPECT_FALSE(ValueEquals(Variant(table), Variant(other)));
  EXPECT_TRUE(ValueEquals(Variant(table), Variant(VariantArray(table))));
  const Variant held(table);
  EXPECT_EQ(held.AsArray().Columns(), 3);
  // Without a dimension, UBound refers to the rows, so it is 1 here and not 2.
  EXPECT_EQ(UBound(held), 1);

  EXPECT_EQ(VariantArray::Table(0, 4).Rows(), 0);
  // ReDim with one pair of bounds turns the table into a plain array.
  table.ReDim(0, 1);
  EXPECT_EQ(table.Dimensions(), 1);
}

TEST(VariantTest, MovedFromVariantIsEmpty) {
  Variant source("text");
  Variant target(std::move(source));
  EXPECT_EQ(CStr(target), "text");
  // The standard library promises only some valid state after a move; Variant promises Empty, and
  // callers may rely on it.
  EXPECT_TRUE(source.IsEmpty());  // NOLINT(bugprone-use-after-move)
}

// Every kind assigned over every kind (a long text beyond the short-text buffer, arrays, bytes,
// objects) takes the source's kind and value whole and leaves the source alone.
TEST(VariantTest, CopyAssignmentReplacesEveryKind) {
  const auto thing = std::make_shared<Thing>();
  const std::vector<Variant> samples = {Variant(),
                                        Variant::Null(),
                                        Variant(std::int16_t{7}),
                                        Variant(2.5),
                                        Variant(0.5f),
                                        Variant::Date(3),
                                        Variant::Currency(15000),
                                        Variant(true),
                                        Variant("short"),
                                        Variant(std::string(100, 'x')),
                                        Variant(thing),
                                        Variant::Nothing(),
                                        Variant::Error(5),
                                        Variant(VariantArray{1, "a"}),
                                        Variant::Bytes({1, 2})};
  // Fifteen samples against each other make 225 assignments, each onto a fresh copy of the target.
  // Texts from DebugText are compared because ValueEquals finds Null unequal even to itself.
  for (const auto& target : samples) {
    for (const auto& source : samples) {
      const std::string before = DebugText(source);
      Variant assigned = target;
      assigned = source;
      EXPECT_EQ(assigned.VarType(), source.VarType()) << DebugText(target) << " <- " << before;
      EXPECT_EQ(DebugText(assigned), before) << DebugText(target) << " <- " << before;
      EXPECT_EQ(DebugText(source), before);
    }
  }
  Variant self("kept");
  // Assigning through a reference avoids compiler warnings about self-assignment. An operator that
  // released its old text before copying would lose it here.
  const Variant& alias = self;
  self = alias;
  EXPECT_EQ(CStr(self), "kept");
}

// Currency is stored in ten-thousandths, so 15000 equals 1.5. Empty equals 0 as well as the empty
// text, while Null equals nothing. The last row holds 2^53 + 1 and 2^53, which become the same
// double, so two integers must be compared as integers.
TEST(VariantTest, ValueEqualityAcrossKinds) {
  struct Case { Variant a; Variant b; bool equal; };
  const auto thing = std::make_shared<Thing>();
  const Case cases[] = {
      {Variant(std::int16_t{5}), Variant(5), true},
      {Variant(5), Variant(5.0), true},
      {Variant(std::uint8_t{5}), Variant(std::int64_t{5}), true},
      {Variant(true), Variant(-1), true},
      {Variant(false), Variant(0.0), true},
      {Variant::Currency(15000), Variant(1.5), true},
      {Variant::Currency(11000), Variant(1.1), true},
      {Variant::Currency(50000), Variant(5), true},
      {Variant::Date(2), Variant(2), true},
      {Variant(0.5f), Variant(0.5), true},
      {Variant(1.1f), Variant(1.1), false},  // a Single widened to Double differs
      {Variant(), Variant(0), true},
      {Variant(), Variant(""), true},
      {Variant(), Variant(), true},
      {Variant(), Variant(1), false},
      {Variant("abc"), Variant("abc"), true},
      {Variant(2.5), Variant(2.5), true},
      {Variant(2.5), Variant(2.25), false},
      {Variant(std::int64_t{7}), Variant(std::int64_t{7}), true},
      {Variant(std::uint8_t{3}), Variant(std::uint8_t{4}), false},
      {Variant("abc"), Variant("ABC"), false},
      {Variant("5"), Variant(5), false},  // a number is less than any text
      {Variant::Null(), Variant::Null(), false},
      {Variant::Null(), Variant(), false},
      {Variant(thing), Variant(thing), true},
      {Variant(thing), Variant(std::make_shared<Thing>()), false},
      {Variant::Nothing(), Variant::Nothing(), true},
      {Variant::Nothing(), Variant(), false},
      {Variant::Error(5), Variant::Error(5), true},
      {Variant::Error(5), Variant(5), false},
      {Variant(VariantArray{1, "a"}), Variant(VariantArray{1.0, "a"}), true},
      {Variant(VariantArray{1, "a"}), Variant(VariantArray{1, "b"}), false},
      {Variant::Bytes({1, 2}), Variant::Bytes({1, 2}), true},
      {Variant::Bytes({1, 2}), Variant(VariantArray{1, 2}), true},
      {Variant::Bytes({1, 2}), Variant::Bytes({1}), false},
      {Variant(9007199254740993LL), Variant(9007199254740992LL), false},
  };
  for (const auto& c : cases) {
    // Each pair is checked in both orders, because a comparison that converts one side to the kind
    // of the other could depend on which comes first.
    EXPECT_EQ(ValueEquals(c.a, c.b), c.equal) << DebugText(c.a) << " vs " << DebugText(c.b);
    EXPECT_EQ(ValueEquals(c.b, c.a), c.equal) << DebugText(c.b) << " vs " << DebugText(c.a);
  }
}

// Empty takes the role that suits the other side: as 0 it is greater than -1, and as an empty text
// it is less than "a". Null on either side leaves no order and gives nullopt. An object raises 13
// here, although ValueEquals accepts objects.
TEST(VariantTest, ValueCompareOrdersNumbersBeforeTexts) {
  EXPECT_EQ(ValueCompare(Variant(1), Variant(2.5)), -1);
  EXPECT_EQ(ValueCompare(Variant(3), Variant(2.5)), 1);
  EXPECT_EQ(ValueCompare(Variant(1000), Variant("2")), -1);
  EXPECT_EQ(ValueCompare(Variant("2"), Variant(1000)), 1);
  EXPECT_EQ(ValueCompare(Variant("B"), Variant("a")), -1);  // binary order
  EXPECT_EQ(ValueCompare(Variant(), Variant(-1)), 1);
  EXPECT_EQ(ValueCompare(Variant(), Variant("a")), -1);
  EXPECT_EQ(ValueCompare(Variant::Null(), Variant(1)), std::nullopt);
  EXPECT_EQ(ErrorOf([] { ValueCompare(Variant::Nothing(), Variant(1)); }), 13);
}

}  // namespace
}  // namespace qv
