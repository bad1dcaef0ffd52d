// The numbered library functions: results, the runtime's arithmetic errors (which abort the
// method and give Empty, never Inf or NaN), dates, texts, running a method by name, units.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Lib/builtins/tests/BuiltinTestBench.h"
#include "platform/automation/Collection.h"
#include "platform/automation/OleDate.h"

namespace qv::testing {
namespace {

// Drives the builtin library through Func1 and Func2, whose first argument picks the function and
// whose other arguments are its operands. The fixture defines the running method, two methods to
// be called by name and a text variable; tests then start library objects on the shared bench. A
// fault shows as an Empty result plus the abort flag, so the result tests ask IsAbort once after
// all their calls, while the fault tests take a new library object. Called method bodies append
// their name to runs.
class BuiltinFunctionsTest : public ::testing::Test {
protected:
  BuiltinTestBench b;
  std::vector<std::string> runs;

  void SetUp() override {
    b.bench.Device->AddMethod("m", "Method");
    b.bench.Device->AddMethod("other", "Other");
    b.bench.Device->AddMethod("off", "Off", false);
    for (const char* name : {"other", "off"}) {
      // The name is captured by value because the loop variable is gone when the body runs later.
      b.bench.Device->Bodies[name] = [this, name](const IDDKernelPtr&, DDObjectPtr&, bool&) { runs.push_back(name); };
    }
    b.bench.Device->AddVariable("text", DDTypeCode::Ascii, Variant(std::string("abc")), true);
    b.bench.Load();
  }
};

TEST_F(BuiltinFunctionsTest, OneArgumentFunctions) {
  struct Case {
    std::int32_t id;
    double x;
    double expected;
  } cases[] = {{1000, 0.0, 1.0},   {1001, 0.0, 0.0},      {1003, 0.0, 3.14159265358979 / 2},
               {1004, 0.5, std::asin(0.5)}, {1005, 0.0, 1.0}, {1007, 0.0, 0.0}, {1008, 1.0, std::exp(1.0)},
               {1009, std::exp(2.0), 2.0}, {1010, 1000.0, 3.0}, {1011, 8.0, 3.0}, {1013, 9.0, 3.0},
               {1014, 27.0, 3.0},  {1015, -1.5, -1.0},    {1018, -1.5, -2.0}, {1020, 2.25, 2.25}};
  // One run serves all cases, so the single IsAbort check at the end covers each call.
  auto lib = b.Start("m");
  for (const auto& c : cases) {
    const auto result = lib->Func1(c.id, Variant(c.x));
    EXPECT_NEAR(result.ToDouble(), c.expected, 1e-12) << c.id;
  }
  // 2.5 lies halfway and goes to the even neighbour 2; the result is a 16-bit integer, which is
  // why 40000 is a fault for 1017 in the next test.
  EXPECT_EQ(lib->Func1(1017, Variant(2.5)).ToLong(), 2);
  EXPECT_EQ(lib->Func1(1017, Variant(2.5)).VarType(), VT_I2);
  EXPECT_EQ(lib->Func1(1012, Variant(std::int32_t{-4})).ToLong(), 4);
  const double inf = std::numeric_limits<double>::infinity();
  // 1019 classifies its operand instead of failing on it: 4 for zero, 2 for an infinity, 3 for NaN
  // and 1 for the ordinary number -3.
  EXPECT_EQ(lib->Func1(1019, Variant(0.0)).ToLong(), 4);
  EXPECT_EQ(lib->Func1(1019, Variant(-inf)).ToLong(), 2);
  EXPECT_EQ(lib->Func1(1019, Variant(std::nan(""))).ToLong(), 3);
  EXPECT_EQ(lib->Func1(1019, Variant(-3.0)).ToLong(), 1);
  EXPECT_FALSE(lib->IsAbort());
}

// Some cases abort although mathematics has a finite answer: 1004 at 1.0 (pi/2), 1003 at -1.0 (pi)
// and 1014 at -8.0 (-2). 1016 takes two operands, so through Func1 it fails just like the unknown
// number 9999.
TEST_F(BuiltinFunctionsTest, ArithmeticFaultsAbortAndGiveEmpty) {
  struct Case {
    std::int32_t id;
    double x;
  } cases[] = {{1009, 0.0},  {1009, -1.0}, {1010, 0.0}, {1011, -2.0}, {1013, -1.0}, {1014, -8.0},
               {1004, 1.0},  {1003, -1.0}, {1004, 2.0}, {1008, 1000.0}, {1005, 1000.0}, {1017, 40000.0},
               {1016, 1.0},  {9999, 1.0}};
  for (const auto& c : cases) {
    // Each case needs its own run, since an abort flag left by the case before would make the
    // check pass by itself.
    auto lib = b.Start("m");
    const auto result = lib->Func1(c.id, Variant(c.x));
    EXPECT_TRUE(result.IsEmpty()) << c.id << "(" << c.x << ")";
    EXPECT_TRUE(lib->IsAbort()) << c.id << "(" << c.x << ")";
  }
  auto text = b.Start("m");
  EXPECT_TRUE(text->Func1(1000, Variant("no number")).IsEmpty());
  EXPECT_TRUE(text->IsAbort());
}

TEST_F(BuiltinFunctionsTest, RoundingTextsAndDates) {
  auto lib = b.Start("m");
  // Ties go to the even digit: 1.25 gives 1.2 but 1.75 gives 1.8. These operands are exact in
  // binary, so they are true ties.
  EXPECT_DOUBLE_EQ(lib->Func2(1016, Variant(1.25), Variant(std::int16_t{1})).ToDouble(), 1.2);
  EXPECT_DOUBLE_EQ(lib->Func2(1016, Variant(1.75), Variant(std::int16_t{1})).ToDouble(), 1.8);
  EXPECT_DOUBLE_EQ(lib->Func2(1016, Variant(2.5), Variant(std::int16_t{0})).ToDouble(), 2.0);
  EXPECT_DOUBLE_EQ(lib->Func2(1016, Variant(3.5), Variant(std::int16_t{0})).ToDouble(), 4.0);
  EXPECT_FALSE(lib->Func2(3000, Variant("abc"), Variant("ABC")).ToBool());
  EXPECT_TRUE(lib->Func2(3000, Variant("abc"), Variant("abc")).ToBool());
  EXPECT_TRUE(lib->Func2(3001, Variant("text"), Variant("new")).ToBool());
  // A name without a variable gives False and no abort, as the IsAbort check below confirms.
  EXPECT_FALSE(lib->Func2(3001, Variant("missing"), Variant("new")).ToBool());

  const double march15 = DateSerial(2008, 3, 15);
  // A packed date is day * 65536 + month * 256 + (year - 1900): 15 * 65536 + 3 * 256 + 108 =
  // 983916.
  EXPECT_EQ(lib->Func1(4013, Variant(march15)).ToLong(), 983916);
  EXPECT_DOUBLE_EQ(lib->Func1(4012, Variant(std::int32_t{983916})).ToDouble(), march15);
  EXPECT_DOUBLE_EQ(lib->Func1(4012, Variant(std::int32_t{31 * 65536 + 12 * 256 + 200})).ToDouble(),
                   DateSerial(2100, 12, 31));
  const std::int32_t jan2 = 2 * 65536 + 1 * 256 + 108;
  const std::int32_t dec31 = 31 * 65536 + 12 * 256 + 107;
  // 4011 gives the first date minus the second in days: 2 January 2008 less 31 December 2007 is 2.
  EXPECT_DOUBLE_EQ(lib->Func2(4011, Variant(jan2), Variant(dec31)).ToDouble(), 2.0);
  EXPECT_FALSE(lib->IsAbort());

  auto bad = b.Start("m");
  EXPECT_TRUE(bad->Func1(4012, Variant(std::int32_t{31 * 65536 + 2 * 256 + 108})).IsEmpty());  // 31 February
  EXPECT_TRUE(bad->IsAbort());
  auto negative = b.Start("m");
  EXPECT_TRUE(negative->Func2(1016, Variant(1.0), Variant(std::int16_t{-1})).IsEmpty());
  EXPECT_TRUE(negative->IsAbort());
}

TEST_F(BuiltinFunctionsTest, RunsAMethodByNameWhenItIsValid) {
  auto lib = b.Start("m");
  EXPECT_TRUE(lib->Func1(4001, Variant("other")).ToBool());
  // True only tells that the name belongs to a method; runs shows below that the body of "off" was
  // not executed.
  EXPECT_TRUE(lib->Func1(4001, Variant("off")).ToBool());
  EXPECT_FALSE(lib->Func1(4001, Variant("nobody")).ToBool());
  EXPECT_EQ(runs, std::vector<std::string>{"other"});
}

TEST_F(BuiltinFunctionsTest, MessageFunctionShowsAnErrorIconWithTheFormattedText) {
  auto lib = b.Start("m");
  auto values = std::make_shared<Collection>();
  // Collection::Add takes the value first and the key second, so %{n} becomes 7.
  values->Add(Variant("7"), Variant("n"));
  EXPECT_TRUE(lib->Func2(4000, Variant("value %{n}"), Variant(values)).IsEmpty());
  ASSERT_EQ(b.gui->Messages.size(), 1u);
  EXPECT_EQ(b.gui->Messages[0].icon, 16);
  EXPECT_EQ(b.gui->Messages[0].prompt, "value 7");
  EXPECT_EQ(b.gui->Messages[0].title, "Method");
}

TEST_F(BuiltinFunctionsTest, UnitsGoIntoTheDatabaseOnce) {
  auto lib = b.Start("m");
  lib->AddUnit(250, 1.0, 0.0, "unit", "help");
  // The number 250 alone makes the duplicate, as the other arguments differ. The error reaches the
  // caller as an exception, not as an abort with an Empty result.
  EXPECT_THROW(lib->AddUnit(250, 2.0, 0.0, "again", ""), ComError);
}

}  // namespace
}  // namespace qv::testing
