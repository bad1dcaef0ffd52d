/*
 * Exercises the small helper functions of the common library, mostly by feeding fixed inputs and
 * comparing the results. Helpers that depend on their surroundings get a controlled one: a manual
 * event loop supplies the tick count, a temporary folder holds the files, and mocked components
 * stand in for the device model and its kernel. Several helpers change their arguments, such as
 * the tick function and the tokenizer, so the tests check the arguments after the call as well as
 * the result.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>

#include "Lib/common/API32Helpers.h"
#include "Lib/common/BusCategory.h"
#include "Lib/common/CHartUnit.h"
#include "Lib/common/FileUtil.h"
#include "Lib/common/STRING_UTIL.h"
#include "Lib/common/TraceHooks.h"
#include "Lib/common/bit.h"
#include "interfaces/testing/MockDDComponents.h"
#include "interfaces/testing/MockDDKernel.h"
#include "platform/automation/Variant.h"
#include "platform/com/HallmoorError.h"
#include "platform/com/errors/ComError.h"
#include "platform/eventloop/EventLoop.h"
#include "platform/eventloop/ManualEventLoop.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/files/testing/TempFolder.h"
#include "platform/fdt/FdtTypes.h"

namespace qv {
namespace {

using ::testing::_;
using ::testing::Return;
using ::testing::Throw;

// A GUID text has 36 characters, or 38 with braces, and uses upper-case hex digits. Comparing such
// texts byte by byte depends on that case staying the same.
TEST(Guid, TextsWithAndWithoutBraces) {
  const std::string braced = CreateGuidString(true);
  ASSERT_EQ(braced.size(), 38u);
  EXPECT_EQ(braced.front(), '{');
  EXPECT_EQ(braced.back(), '}');
  EXPECT_EQ(braced.find_first_of("abcdef"), std::string::npos);
  const std::string bare = CreateGuidString(Variant(false));
  ASSERT_EQ(bare.size(), 36u);
  EXPECT_EQ(bare[8], '-');
  // Two calls in a row must differ; a fixed or cached result would break code that uses the text
  // as a unique key.
  EXPECT_NE(CreateGuidString(), CreateGuidString());
  GuidRecord guid;
  ASSERT_TRUE(CreateGuid(guid));
  EXPECT_EQ(GuidToString(guid).size(), 38u);
  // The fixed record shows the layout: the three leading numbers are printed as whole values, and
  // the eight bytes follow in array order, split after the second one.
  GuidRecord fixed{0x01234567, 0x89AB, 0xCDEF, {1, 2, 3, 4, 5, 6, 7, 8}};
  EXPECT_EQ(GuidToString(fixed), "{01234567-89AB-CDEF-0102-030405060708}");
}

// The interval counts as elapsed once the difference reaches it: 999 of 1000 is too little, 1000
// is enough. Only a true result moves the stored tick to the current one; a false result leaves it
// alone, so that time keeps adding up over repeated calls.
TEST(TickIntervalElapsed, OnTheLoopTick) {
  auto loop = std::make_shared<ManualEventLoop>(5000);
  ScopedCurrentEventLoop scope(loop);
  std::int32_t last = 5000 - 999;
  EXPECT_FALSE(TickIntervalElapsed(last, 1000));
  EXPECT_EQ(last, 5000 - 999);
  last = 5000 - 1000;
  EXPECT_TRUE(TickIntervalElapsed(last, 1000));
  EXPECT_EQ(last, 5000);
  loop->AdvanceTime(10);
  last = 6000;  // above the tick: the counter wrapped
  EXPECT_TRUE(TickIntervalElapsed(last, 1000));
  EXPECT_EQ(last, 5010);
}

// Only 32 ticks pass here, far fewer than the interval of 1000. The signed tick has jumped from a
// large positive to a negative number, though, so the stored tick lies above it and the function
// reports the interval as elapsed, then stores the new negative tick.
TEST(TickIntervalElapsed, AcrossTheWrapToNegative) {
  auto loop = std::make_shared<ManualEventLoop>(0x7FFFFFF0u);
  ScopedCurrentEventLoop scope(loop);
  std::int32_t last = 0x7FFFFFF0;
  loop->AdvanceTime(0x20);  // the signed tick is now negative
  EXPECT_TRUE(TickIntervalElapsed(last, 1000));
  EXPECT_EQ(last, static_cast<std::int32_t>(0x80000010u));
}

// The type of the variant decides first: only single and double values can be reported. The text
// "NaN" and a date that carries infinity are both answered with false.
TEST(IsNaNOrInf, OnlyFloatingValues) {
  EXPECT_FALSE(IsNaNOrInf(Variant("NaN")));
  EXPECT_FALSE(IsNaNOrInf(Variant(std::int32_t{5})));
  EXPECT_FALSE(IsNaNOrInf(Variant(1.5)));
  EXPECT_TRUE(IsNaNOrInf(Variant(std::numeric_limits<float>::infinity())));
  EXPECT_TRUE(IsNaNOrInf(Variant(-std::numeric_limits<double>::infinity())));
  EXPECT_TRUE(IsNaNOrInf(Variant(std::numeric_limits<double>::quiet_NaN())));
  EXPECT_FALSE(IsNaNOrInf(Variant::Date(std::numeric_limits<double>::infinity())));
}

// Bits are counted from 0 at the low end of a byte. 0x0A is 1010 in binary, so bit 1 is set and
// bit 2 is not. Positions outside 0 to 7 give 0 rather than an error.
TEST(GetBit, Bits) {
  EXPECT_EQ(GetBit(0x0A, 1), 1);
  EXPECT_EQ(GetBit(0x0A, 2), 0);
  EXPECT_EQ(GetBit(0x80, 7), 1);
  EXPECT_EQ(GetBit(0xFF, 8), 0);
  EXPECT_EQ(GetBit(0xFF, -1), 0);
}

// The backslash has priority: a forward slash separates only when the path has no backslash, so
// "C:\x/y" splits into "C:\" and "x/y". The folder keeps its trailing separator, which means that
// folder plus name gives back the full path in these cases.
TEST(FileUtil, NamesAndFolders) {
  EXPECT_EQ(GetFileName("C:\\dir\\file.txt"), "file.txt");
  EXPECT_EQ(GetFolder("C:\\dir\\file.txt"), "C:\\dir\\");
  EXPECT_EQ(GetFileName("a/b/c"), "c");
  EXPECT_EQ(GetFolder("a/b/c"), "a/b/");
  EXPECT_EQ(GetFolder("name"), "");
  EXPECT_EQ(GetFileName("name"), "name");
  EXPECT_EQ(GetFileName("C:\\x/y"), "x/y");
  EXPECT_EQ(GetFolder("C:\\x/y"), "C:\\");
}

// A folder counts as existing too, and the last part of the path may hold the wildcards * and ?,
// which are true when at least one entry matches. An empty path is false.
TEST(FileUtil, FileExists) {
  const testing::TempFolder folder("qv-file");
  const std::filesystem::path& dir = folder.Path();
  std::ofstream(dir / "device.ini") << "[Default]\n";
  EXPECT_TRUE(FileExists((dir / "device.ini").string()));
  EXPECT_TRUE(FileExists(dir.string()));
  EXPECT_TRUE(FileExists((dir / "*.ini").string()));
  EXPECT_TRUE(FileExists((dir / "dev?ce.ini").string()));
  EXPECT_FALSE(FileExists((dir / "*.dll").string()));
  EXPECT_FALSE(FileExists((dir / "missing.ini").string()));
  EXPECT_FALSE(FileExists(""));
}

// The tokenizer cuts the token and its delimiter off the front of the text, so calling it
// repeatedly walks through a list. The default delimiter is the comma.
TEST(StringUtil, GetToken) {
  std::string text = "a, b,c";
  std::string found = "?";
  EXPECT_EQ(GetToken(text, std::nullopt, &found, true), "a");
  EXPECT_EQ(text, " b,c");
  EXPECT_EQ(found, ",");
  // Without a delimiter in the text the whole rest is the token. The text ends up empty and so
  // does the reported delimiter, which lets a caller tell the last token from one that a delimiter
  // closed.
  text = "abc";
  EXPECT_EQ(GetToken(text, std::nullopt, &found), "abc");
  EXPECT_EQ(text, "");
  EXPECT_EQ(found, "");
  text = "x;;y";
  EXPECT_EQ(GetToken(text, std::string(";;")), "x");
  EXPECT_EQ(text, "y");
  // Blanks around a token are kept by default.
  text = " t ,u";
  EXPECT_EQ(GetToken(text), " t ");
}

// Inserted text is not searched again, so replacing "a" with "aa" ends after two hits instead of
// growing forever. Matches are taken from the left without overlap: "aaa" becomes "ba". An empty
// search text leaves the input as it is.
TEST(StringUtil, ReplaceAllInOnePass) {
  EXPECT_EQ(ReplaceAll("$(NAME) $(NAME)", "$(NAME)", "X"), "X X");
  EXPECT_EQ(ReplaceAll("abc", "", "X"), "abc");
  EXPECT_EQ(ReplaceAll("a-a", "a", "aa"), "aa-aa");
  EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
  EXPECT_EQ(ReplaceAll("none", "x", "y"), "none");
}

// The pattern gives a minimum width, not a maximum: 5 becomes "05", but 300 stays "12C". Negative
// numbers use the width of their own type, so a 16-bit -1 has four digits and a 32-bit one eight.
TEST(StringUtil, HexHelpers) {
  EXPECT_EQ(HexPadded(Variant(std::int32_t{5}), "00"), "05");
  EXPECT_EQ(HexPadded(Variant(std::int32_t{300}), "00"), "12C");
  EXPECT_EQ(HexPadded(Variant(std::int16_t{-1}), "00"), "FFFF");
  EXPECT_EQ(HexPadded(Variant(std::int32_t{-1}), ""), "FFFFFFFF");
  EXPECT_EQ(HexPadded(Variant(std::uint8_t{10}), "0000"), "000A");
  EXPECT_EQ(HexToLong("1F"), 31);
  // All 32 bits are taken as a signed number, so eight F digits give -1 instead of overflowing.
  EXPECT_EQ(HexToLong("FFFFFFFF"), -1);
  try {
    HexToLong("xyz");
    FAIL() << "no error";
  } catch (const ComError& error) {
    // 13 is the Visual Basic number for a type mismatch.
    EXPECT_EQ(error.VbNumber(), 13);
  }
}

TEST(FrameErrors, RaisedWithTheirDescriptions) {
  try {
    RaiseFrameError(FRAME_E_DEVICE_TYPE, "X");
    FAIL() << "no error";
  } catch (const ComError& error) {
    EXPECT_EQ(error.Source(), "Hallmoor Intern");
    EXPECT_EQ(error.Description().rfind("Der Gerätetyp ", 0), 0u);
    EXPECT_NE(error.Description().find("%s"), std::string::npos);
  }
  // E_NOTIMPL has no frame text of its own and gets the general one.
  EXPECT_EQ(FrameErrorDescription(E_NOTIMPL, "X"), "Unbekannter Fehler");
}

// The hooks write nowhere: no line on either stream, no error, whatever they are given.
TEST(TraceHooks, RecordNothing) {
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  // The capture has to begin before the hooks run, and fetching the captured text ends it. The
  // inputs include an empty name, an empty variant and a very long line.
  EXPECT_NO_THROW({
    TraceInitialize();
    TraceEnter("name");
    TraceLine("text");
    TraceLine(std::string(100000, 'x'));
    TraceParam("name", Variant(1.0));
    TraceParam("", Variant());
    TraceExit("name", Variant(), 0);
    TraceExit("name", Variant("result"), -1);
  });
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST(HartUnit, HoldsItsValues) {
  CHartUnit unit;
  EXPECT_EQ(unit.code(), 0);
  EXPECT_EQ(unit.factor(), 0.0);
  EXPECT_EQ(unit.Name(), "");
  // The offset is applied before the factor: 160/9 is 32/1.8, so (100 + 17.78) * 1.8 gives 180 +
  // 32 = 212. The way back divides first and then subtracts.
  unit.Initialize(33, 1.8, 160.0 / 9.0, "degF|de|°F", "degrees Fahrenheit");
  EXPECT_EQ(unit.code(), 33);
  EXPECT_EQ(unit.Name(), "degF|de|°F");
  EXPECT_EQ(unit.Help(), "degrees Fahrenheit");
  // Celsius as the family's base unit: 100 degC in Fahrenheit.
  EXPECT_NEAR((100.0 + unit.offset()) * unit.factor(), 212.0, 1e-9);
  EXPECT_NEAR(212.0 / unit.factor() - unit.offset(), 100.0, 1e-9);
}

class BusCategoryTest : public ::testing::Test {
protected:
  std::shared_ptr<testing::MockDDComponents> model_ = std::make_shared<testing::MockDDComponents>();
  std::shared_ptr<testing::MockDDKernel> kernel_ = std::make_shared<testing::MockDDKernel>();
};

// The category is the description of the enumeration entry that matches the variable's current
// value. The value 2 selects the entry added under 2, and its description is returned unchanged.
TEST_F(BusCategoryTest, DescriptionOfTheCurrentEntry) {
  auto variable = std::make_shared<DDVariable>();
  auto entry = std::make_shared<DDEnumValue>();
  entry->SetValue(2);
  entry->SetDescription("D3A1B4E0-1234-11D4-86E1-00E0987270B9");
  variable->MutableTypeInfo()->SetTypeCode(4);
  variable->MutableTypeInfo()->AddEnumValue(2, entry);
  variable->SetValue(Variant(std::int16_t{2}));
  EXPECT_CALL(*model_, DDKernel()).WillRepeatedly(Return(kernel_));
  // The action checks which variable is asked for and also supplies it, so a changed name shows up
  // as a failed expectation.
  EXPECT_CALL(*kernel_, ReadVariable(_)).WillOnce([&](const DDDefinitionPtr& definition) {
    EXPECT_EQ(definition->Name(), "__KVX__BUSCATEGORY");
    return variable;
  });
  EXPECT_EQ(GetBusCategoryId(model_), "D3A1B4E0-1234-11D4-86E1-00E0987270B9");
}

// A missing model, an error from the kernel, a null variable and a variable without data all lead
// to the default category. Callers therefore get a usable id and need no error handling of their
// own.
TEST_F(BusCategoryTest, DefaultWhenAnythingFails) {
  EXPECT_EQ(GetBusCategoryId(nullptr), kDefaultBusCategoryId);
  EXPECT_CALL(*model_, DDKernel()).WillRepeatedly(Return(kernel_));
  EXPECT_CALL(*kernel_, ReadVariable(_))
      .WillOnce(Throw(ComError(E_FAIL, "kernel", "no such variable")))
      .WillOnce(Return(nullptr))
      .WillOnce(Return(std::make_shared<DDVariable>()));
  // Three rounds use up the three prepared kernel answers in their order.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(GetBusCategoryId(model_), FdtProtocol::Hart);
}

}  // namespace
}  // namespace qv
