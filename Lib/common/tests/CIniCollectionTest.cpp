/*
 * Tests CIniCollection against real files in a temporary folder. Each test gets a fresh fixture,
 * so device.ini does not exist until the test writes it, either as raw text or through the class
 * itself. The raw texts show the stored form: a name has one line ending in .TYPE with the type
 * number and one ending in .Value with the text. The checks treat the returned flag and the
 * delivered value separately, because a failed read can still deliver a typed default.
 */
#include "Lib/common/CIniCollection.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/automation/Collection.h"
#include "platform/automation/OleDate.h"
#include "platform/automation/Variant.h"
#include "platform/com/CreateObject.h"
#include "platform/files/testing/TempFolder.h"

namespace qv {
namespace {

class IniCollectionTest : public ::testing::Test {
protected:
  void SetUp() override { file_ = (dir_ / "device.ini").string(); }
  // Binary mode keeps each "\n" as written. The stream is a temporary, so the file is flushed and
  // closed before the next statement reads it.
  void WriteFile(const std::string& text) { std::ofstream(file_, std::ios::binary) << text; }

  testing::TempFolder folder_{"qv-ini"};
  // Members are initialized in declaration order, so folder_ must stay above dir_, which reads its
  // path.
  const std::filesystem::path dir_ = folder_.Path();
  std::string file_;
  CIniCollection ini_;
};

TEST_F(IniCollectionTest, ApplicationToInifileName) {
  // Only an extension in the last path component is replaced: "a.b.dll" keeps "a.b", and the dot
  // in the folder "v1.2" is left alone. With no file name the result is "$$$.ini".
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\dir\\server.dll", "C:\\dir\\server.ini"}, {"C:\\dir\\server", "C:\\dir\\server.ini"},
      {"C:\\dir\\", "C:\\dir\\$$$.ini"},              {"a.b.dll", "a.b.ini"},
      {"", "$$$.ini"},                                {"/usr/lib/quorvane/TxDevDesc.so", "/usr/lib/quorvane/TxDevDesc.ini"},
      {"/opt/v1.2/TxDevDesc", "/opt/v1.2/TxDevDesc.ini"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(ini_.ApplicationToInifileName(in), out) << in;
}

TEST_F(IniCollectionTest, TypedEntriesReadBackWithTheirType) {
  const Variant values[] = {Variant(std::int16_t{-12}),
                            Variant(std::int32_t{123456}),
                            Variant(1.5f),
                            Variant(2.25),
                            Variant::FromCurrency(12.3456),
                            Variant::Date(MakeOleDate(2024, 3, 1, 12, 0, 0)),
                            Variant("some text"),
                            Variant(true),
                            Variant(std::uint8_t{200})};
  int n = 0;
  for (const auto& value : values) {
    // Names v0, v1 and so on collect in one file, so later rounds also show that an entry is found
    // among others.
    const std::string name = std::string("v").append(std::to_string(n++));
    ASSERT_TRUE(ini_.WriteIniFileTypedEntry(file_, "Default", name, value)) << DebugText(value);
    Variant back;
    EXPECT_TRUE(ini_.ReadIniFileTypedEntry(file_, "Default", name, back));
    // The type is compared on its own because it has to survive the text form: 1.5f must come back
    // as Single, not Double.
    EXPECT_EQ(back.VarType(), value.VarType()) << DebugText(value);
    EXPECT_TRUE(ValueEquals(back, value)) << DebugText(value) << " -> " << DebugText(back);
  }
}

TEST_F(IniCollectionTest, ValuesWithoutTextFormAreNotWritten) {
  EXPECT_FALSE(ini_.WriteIniFileTypedEntry(file_, "Default", "n", Variant::Null()));
  EXPECT_FALSE(ini_.WriteIniFileTypedEntry(file_, "Default", "o", Variant(std::make_shared<Collection>())));
}

TEST_F(IniCollectionTest, MissingEntriesAndDefaults) {
  WriteFile("[Default]\nempty.TYPE=7\nempty.Value=\nbad.TYPE=2\nbad.Value=abc\nnotype.Value=5\n"
            "str.TYPE=8\nstr.Value=\nodd.TYPE=99\nodd.Value=1\n");
  // Starts with a text so that the Empty check below proves the failed read replaced it.
  Variant v = Variant("x");
  EXPECT_FALSE(ini_.ReadIniFileTypedEntry(file_, "Default", "missing", v));
  EXPECT_TRUE(v.IsEmpty());
  EXPECT_FALSE(ini_.ReadIniFileTypedEntry(file_ + ".none", "Default", "missing", v));
  EXPECT_TRUE(v.IsEmpty());

  // An empty value text reports false but still delivers the default of its type, for a date 1
  // January 2000.
  EXPECT_FALSE(ini_.ReadIniFileTypedEntry(file_, "Default", "empty", v));
  EXPECT_EQ(v.VarType(), VT_DATE);
  EXPECT_EQ(v.DateValue(), MakeOleDate(2000, 1, 1));

  // Text that cannot be converted counts as read: the result is true with 0 in the declared type.
  EXPECT_TRUE(ini_.ReadIniFileTypedEntry(file_, "Default", "bad", v));
  EXPECT_EQ(v.VarType(), VT_I2);
  EXPECT_EQ(v.ToLong(), 0);

  EXPECT_TRUE(ini_.ReadIniFileTypedEntry(file_, "Default", "notype", v));
  EXPECT_TRUE(v.IsEmpty());  // the missing type entry reads as -1

  // An empty string reports false, like the empty date, yet v is a string and not Empty.
  EXPECT_FALSE(ini_.ReadIniFileTypedEntry(file_, "Default", "str", v));
  EXPECT_EQ(v.VarType(), VT_BSTR);

  // A type number the class does not handle gives true with an Empty value.
  EXPECT_TRUE(ini_.ReadIniFileTypedEntry(file_, "Default", "odd", v));
  EXPECT_TRUE(v.IsEmpty());
}

TEST_F(IniCollectionTest, DecimalPointRule) {
  WriteFile("[Default]\nx.TYPE=5\nx.Value=1,5\ns.TYPE=4\ns.Value=2,25\nd.TYPE=14\nd.Value=0,5\n");
  // The comma conversions below depend on this setting of the default-constructed object.
  EXPECT_TRUE(ini_.DecimalPointIsDot());
  Variant v;
  ini_.ReadIniFileTypedEntry(file_, "Default", "x", v);
  EXPECT_EQ(v.VarType(), VT_R8);
  EXPECT_EQ(v.ToDouble(), 1.5);
  ini_.ReadIniFileTypedEntry(file_, "Default", "s", v);
  EXPECT_EQ(v.VarType(), VT_R4);
  EXPECT_EQ(v.ToDouble(), 2.25);
  ini_.ReadIniFileTypedEntry(file_, "Default", "d", v);
  EXPECT_EQ(v.VarType(), VT_R4);  // a decimal comes back as a single
  EXPECT_EQ(v.ToDouble(), 0.5);

  // Without a "." in the locale's numbers the text is converted as it stands.
  const CIniCollection commaLocale(false);
  commaLocale.ReadIniFileTypedEntry(file_, "Default", "x", v);
  // In this mode "1,5" is not accepted as a number, and the result is an Integer 0 although the
  // entry declares type 5.
  EXPECT_EQ(v.VarType(), VT_I2);
  EXPECT_EQ(v.ToLong(), 0);
}

TEST_F(IniCollectionTest, ReadIniFileCollectsTheTypedPairs) {
  // The text mixes the cases: a value ahead of its type, a name without a type, a dotted name, and
  // two names that differ only in case. burst_mode, Tag and last remain, hence the count of 3.
  WriteFile("[Default]\nburst_mode.Value=3\nother=7\nburst_mode.TYPE=2\na.b.TYPE=3\na.b.Value=9\n"
            "Tag.TYPE=8\nTag.Value=first\ntag.TYPE=8\ntag.Value=second\nlast.TYPE=5\nlast.Value=2.5\n"
            "[Other]\nx.TYPE=2\nx.Value=1\n");
  std::shared_ptr<Collection> col;
  ASSERT_TRUE(ini_.ReadIniFile(file_, "Default", col));
  ASSERT_EQ(col->Count(), 3);
  EXPECT_EQ(col->KeyAt(1), "burst_mode");
  EXPECT_EQ(col->Item(Variant("BURST_MODE")).VarType(), VT_I2);
  EXPECT_EQ(col->Item(Variant("burst_mode")).ToLong(), 3);
  // Keys ignore case, and the first of two equal names is kept.
  EXPECT_EQ(col->Item(Variant("tag")).ToString(), "first");
  EXPECT_EQ(col->Item(Variant("last")).ToDouble(), 2.5);
  EXPECT_FALSE(col->Exists("a"));
  EXPECT_FALSE(col->Exists("other"));

  Variant v;
  // The dotted name is left out of the collected list but can still be read directly.
  EXPECT_TRUE(ini_.ReadIniFileTypedEntry(file_, "Default", "a.b", v));
  EXPECT_EQ(v.VarType(), VT_I4);
  EXPECT_EQ(v.ToLong(), 9);
}

TEST_F(IniCollectionTest, ReadIniFileOfAMissingFileOrSectionIsAnEmptyList) {
  std::shared_ptr<Collection> col;
  // Nothing has been written yet, so this reads a missing file: the call succeeds and sets col to
  // an empty list rather than leaving it null.
  EXPECT_TRUE(ini_.ReadIniFile(file_, "Default", col));
  ASSERT_TRUE(col);
  EXPECT_EQ(col->Count(), 0);
  WriteFile("[Default]\nx.TYPE=2\nx.Value=1\n");
  EXPECT_TRUE(ini_.ReadIniFile(file_, "HART", col));
  EXPECT_EQ(col->Count(), 0);
}

TEST_F(IniCollectionTest, DateEntryHoldsTheDayNumber) {
  const double date = MakeOleDate(1995, 12, 15, 6, 0, 0);
  ASSERT_TRUE(ini_.WriteIniFileTypedEntry(file_, "Default", "d", Variant::Date(date)));
  std::shared_ptr<Collection> col;
  ini_.ReadIniFile(file_, "Default", col);
  ASSERT_EQ(col->Count(), 1);
  EXPECT_EQ(col->Item(Variant("d")).VarType(), VT_DATE);
  EXPECT_EQ(col->Item(Variant("d")).DateValue(), date);
  std::ifstream in(file_);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The raw file is searched to pin the stored form: 15 December 1995 is day 35048, and 6:00 is
  // 6/24 = 0.25 of a day.
  EXPECT_NE(text.find("d.Value=35048.25"), std::string::npos) << text;
  EXPECT_NE(text.find("d.TYPE=7"), std::string::npos) << text;
}

TEST_F(IniCollectionTest, CreatableByProgId) {
  // The cast gives null for an object of another class, so this checks the class created and not
  // just that something was.
  EXPECT_TRUE(std::dynamic_pointer_cast<CIniCollection>(CreateObject("DtmCoreLib.CIniCollection")));
}

}  // namespace
}  // namespace qv
