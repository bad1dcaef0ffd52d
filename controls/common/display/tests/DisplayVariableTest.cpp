/*
 * Drives CDisplayVariable through its observer slots, its edit-phase writes and the texts, codes
 * and links it derives from values and model data. The observer and write tests hand it a FakeSdk,
 * whose single log keeps calls in order, so one comparison checks both what was sent and when. The
 * other tests bind a variable id from the layout model that ModelFixture loads. Tests that change
 * the display locale leave its restoring to the fixture.
 */
#include "controls/common/display/DisplayVariable.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <limits>
#include <filesystem>
#include <fstream>

#include <QLocale>

#include "controls/common/display/NumberText.h"
#include "controls/common/display/tests/FakeSdk.h"
#include "controls/common/display/tests/ModelFixture.h"
#include "interfaces/layoutmodel/IGuiXmlModel.h"
#include "platform/com/CreateObject.h"
#include "platform/sdk/SDKAsyncStatus.h"

namespace qv::display::test {
namespace {

using namespace qv::layout;
using Log = std::vector<std::string>;

TEST(DisplayVariableObserverTest, AttachesEnablesSwitchesAndReleasesItsSlots) {
  auto sdk = FakeSdk::Make();
  auto sink = std::make_shared<NullSink>();
  // The attribute given here decides the code passed to NewRegistration: both slots must log
  // "registration 30". After ReleaseObservers the binding reports -1 instead.
  CDisplayVariable binding(SDKAttribute::StateWithError);
  // Without a manager nothing is asked.
  EXPECT_EQ(binding.AttachObserver("temp", nullptr, sink, 0), S_FALSE);
  EXPECT_TRUE(sdk->log.empty());
  binding.SetObserverID(2, 5);  // no such slot
  // The callback id has to be set before slot 1 is attached, because it goes into Register. Slot 0
  // gets none and registers with 0, slot 1 with 7.
  binding.SetObserverID(1, 7);
  EXPECT_EQ(binding.AttachObserver("temp", sdk, sink, 0), S_OK);
  // The null manager and sink are accepted now because the first attach left the binding with a
  // manager, so a null manager yields S_FALSE only while none is known. The lookup flag is TRUE
  // for slot 0 and FALSE for slot 1.
  EXPECT_EQ(binding.AttachObserver("temp", nullptr, nullptr, 1), S_OK);
  EXPECT_EQ(sdk->log, (Log{"lookup TRUE temp", "registration 30", "register 0 cookie 1", "lookup FALSE temp",
                           "registration 30", "register 7 cookie 2"}));
  sdk->log.clear();
  // One slot is enabled at a time. Going to slot 1 disables cookie 1 before it enables cookie 2,
  // and asking for the slot that is already active adds no entry.
  binding.SwitchObserver(0);
  binding.SwitchObserver(1);
  binding.SwitchObserver(1);
  EXPECT_EQ(sdk->log, (Log{"enable 1", "disable 1", "enable 2"}));
  sdk->log.clear();
  binding.ReleaseObservers();
  EXPECT_EQ(sdk->log, (Log{"release 1", "release 2"}));
  EXPECT_EQ(binding.AttributeCode(), -1);
  EXPECT_EQ(binding.GetSDKManager(), nullptr);

  // A failed lookup hands back its own error and leaves slot 0 without a registration, so enabling
  // it returns 1.
  CDisplayVariable failing;
  EXPECT_EQ(failing.AttachObserver("missing", sdk, sink, 0), E_FAIL);
  EXPECT_EQ(failing.EnableObserver(0), 1);
}

// An existing tip is kept and set off by a blank line, while an empty one gets no leading line
// breaks.
TEST(DisplayVariableObserverTest, VariableIdInToolTips) {
  CDisplayVariable binding;
  binding.SetVarID("temp");
  std::string empty, text = "Tip";
  binding.AppendVariableIdToToolTip(empty);
  binding.AppendVariableIdToToolTip(text);
  EXPECT_EQ(empty, "Variable: temp");
  EXPECT_EQ(text, "Tip\r\n\r\nVariable: temp");
}

// An accepted call returns 0 and a refused one returns 1. Refused calls must leave no trace, so
// the log at the end holds just the accepted ones.
TEST(DisplayVariableWriteTest, WritesOnlyInsideAnEditPhaseWithItemMenuAndProcessing) {
  auto sdk = FakeSdk::Make();
  CDisplayVariable binding;
  ASSERT_EQ(binding.AttachObserver("temp", sdk, std::make_shared<NullSink>(), 0), S_OK);
  // Drops the lookup and registration entries, so that the final comparison starts with the edit
  // phase.
  sdk->log.clear();
  EXPECT_EQ(binding.WriteDouble(1.5, 0, nullptr), 1);
  EXPECT_EQ(binding.BeginEdit(0), 1);  // no DD processing, no menu yet
  EXPECT_EQ(binding.SetSDKDDProcessing(sdk), 0);
  // Slot 2 does not exist and a null menu is no menu, so after both refusals BeginEdit still fails
  // although the processing is set.
  EXPECT_EQ(binding.SetDDMenuID(std::make_shared<FakeMenu>(), "menu", 2), 1);
  EXPECT_EQ(binding.SetDDMenuID(nullptr, "menu", 0), 1);
  EXPECT_EQ(binding.BeginEdit(0), 1);
  EXPECT_EQ(binding.SetDDMenuID(std::make_shared<FakeMenu>(), "menu", 0), 0);
  EXPECT_EQ(binding.WriteInteger(3, 0, nullptr), 1);  // no edit phase
  EXPECT_EQ(binding.BeginEdit(0), 0);
  // Edit phases do not nest: a second begin is refused and does not reach the SDK, hence the
  // single "begin temp" in the log.
  EXPECT_EQ(binding.BeginEdit(0), 1);
  EXPECT_EQ(binding.WriteInteger(3, 1, nullptr), 1);  // slot 1 has no item
  auto status = std::make_shared<SDKAsyncStatus>();
  EXPECT_EQ(binding.WriteInteger(3, 0, status), 0);
  EXPECT_EQ(binding.WriteValue(Variant(), 0, nullptr), 0);  // an empty value runs a method
  // No parameter type was loaded into this binding, so the text travels as a String. With a
  // floating-point type the same text becomes a Double, as WriteTextTest shows.
  EXPECT_EQ(binding.WriteText("2.5", 0, nullptr), 0);
  // An unsigned value of 2^31 and more travels whole, not wrapped to a negative Long.
  EXPECT_EQ(binding.WriteUnsigned(3000000000u, 0, nullptr), 0);
  // One FakeSdk is both observer manager and DD processing, so the log can prove that "end temp"
  // comes before "release 1".
  binding.ReleaseObservers();  // ends the edit phase first
  EXPECT_EQ(sdk->log, (Log{"begin temp", "write temp Long 3 with status", "write temp Empty ", "write temp String 2.5",
                           "write temp LongLong 3000000000", "end temp", "release 1"}));
}

using WriteTextTest = ModelFixture;

// The loaded type decides what happens to a text: for DD_FLOAT and DD_DOUBLE it must be a number
// as a whole and is sent as a Double, so "12abc" and "" are refused; DD_PASSWORD sends "abc"
// unchanged as a String.
TEST_F(WriteTextTest, AFloatingPointTextThatIsNoNumberIsRefusedAndNotWritten) {
  struct Case {
    const char* id;
    const char* text;
    int result;
    const char* written;
  } cases[] = {
      {"fAuto", "2.5", 0, "write fAuto Double 2.5"},
      {"d", "-1e3", 0, "write d Double -1000"},
      {"fAuto", "abc", 1, nullptr},
      {"fAuto", "", 1, nullptr},
      {"d", "12abc", 1, nullptr},
      {"pwd", "abc", 0, "write pwd String abc"},
  };
  for (const auto& c : cases) {
    auto sdk = FakeSdk::Make();
    auto binding = Bound(c.id);
    ASSERT_EQ(binding->AttachObserver(c.id, sdk, std::make_shared<NullSink>(), 0), S_OK);
    binding->SetSDKDDProcessing(sdk);
    binding->SetDDMenuID(std::make_shared<FakeMenu>(), "menu", 0);
    // Succeeds only if processing and menu were both taken, so the two calls above need no check
    // of their own.
    ASSERT_EQ(binding->BeginEdit(0), 0);
    sdk->log.clear();
    EXPECT_EQ(binding->WriteText(c.text, 0, nullptr), c.result) << c.id << " " << c.text;
    // A null written text stands for an empty log: a refusal must stop before the SDK, not just
    // return 1.
    EXPECT_EQ(sdk->log, c.written ? Log{c.written} : Log{}) << c.id << " " << c.text;
    binding->ReleaseObservers();
  }
}

using ValueTextTest = ModelFixture;

TEST_F(ValueTextTest, FloatingPointFollowsTheFormatOrTheAutomaticRule) {
  // Without a format about seven significant digits remain: 1234.5678 gives 1234.568, while
  // 1234567.8 is cut to 1234567, not rounded up. 12345678 and 0.0005 turn to exponent form. Format
  // "f" writes 1.0e20 with a three-digit exponent, but the %COND% variable writes it in full.
  // Format 6.2f pads 3.14 to six characters and drops the sign of a value that rounds to zero. The
  // unusable "%d %d" falls back to plain text.
  struct Case {
    const char* id;
    Variant value;
    const char* text;
  } cases[] = {
      {"fAuto", 0.0, "0.000000"},
      {"fAuto", 1234.5678, "1234.568"},
      {"fAuto", 0.012345678, "0.01234568"},
      {"fAuto", 1234567.8, "1234567"},
      {"fAuto", 12345678.0, "1.234568E+07"},
      {"fAuto", 0.0005, "5.000000E-04"},
      {"fF", 1.0e20, "1.000000E+020"},
      {"fCond", 1.0e20, "100000000000000000000.000000"},
      {"f2", 3.14159, "  3.14"},
      {"f2", -0.001, "  0.00"},
      {"fAuto", -1.0e-9, "-1.000000E-09"},
      {"fBad", 2.5, "2.5"},
      {"d", std::numeric_limits<double>::infinity(), "IEEE: +INFINITE"},
      {"d", -std::numeric_limits<double>::infinity(), "IEEE: -INFINITE"},
      {"d", std::nan(""), "IEEE: NOT A NUMBER"},
      {"i", Variant(std::int16_t(3)), " 3.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(c.id, c.value), c.text) << c.id << " " << CStr(c.value);
  // The separator is looked up at formatting time, so a change takes effect without reloading the
  // model. Only the decimal mark differs, as no thousands separator is put in.
  DisplayLocale().decimalSeparator = ",";
  EXPECT_EQ(Text("fAuto", 1234.5678), "1234,568");
}

TEST_F(ValueTextTest, IntegersPasswordsEnumerationsAndDates) {
  // The bits of -1 read as unsigned are 2^32 - 1 = 4294967295, and unsigned types show that with
  // or without a format. Format 04X pads the digits after the prefix: 26 = 1 * 16 + 10 gives
  // 0x001A.
  const Variant minusOne(std::int32_t(-1));
  EXPECT_EQ(Text("uU", minusOne), "4294967295");
  EXPECT_EQ(Text("ux", minusOne), "0xffffffff");
  EXPECT_EQ(Text("uX", Variant(std::int32_t(26))), "0x001A");
  EXPECT_EQ(Text("u", minusOne), "4294967295");
  // Unsigned values of 2^31 and more arrive as 64-bit integers or doubles and keep the format.
  struct Case {
    const char* id;
    Variant value;
    const char* text;
  } wide[] = {
      {"ux", Variant(std::int64_t(3000000000)), "0xb2d05e00"},
      {"ux", Variant(3000000000.0), "0xb2d05e00"},
      {"uX", Variant(std::int64_t(0xFFFFFFFF)), "0xFFFFFFFF"},
      {"uU", Variant(std::int64_t(2147483648)), "2147483648"},
      {"u", Variant(std::int64_t(4294967295)), "4294967295"},
      // Beyond 32 bits or below 0 the plain text stays.
      {"ux", Variant(std::int64_t(4294967296)), "4294967296"},
      {"ux", Variant(std::int64_t(-5)), "-5"},
  };
  for (const auto& c : wide) EXPECT_EQ(Text(c.id, c.value), c.text) << c.id << " " << CStr(c.value);
  EXPECT_EQ(Text("pwd", "abc"), "***");
  EXPECT_EQ(Text("pwd", ""), "");
  // 5 = 1 + 4 joins the texts of these two bits. 8 matches no item, so nothing is shown.
  EXPECT_EQ(Text("bits", Variant(std::int32_t(5))), "Low | Fault");
  EXPECT_EQ(Text("bits", Variant(std::int32_t(8))), "");
  EXPECT_EQ(Text("sw", Variant(std::int32_t(1))), " 1 On");
  // Starts with old content to prove that a value without an item clears the text as well as
  // returning S_FALSE.
  std::string text = "stale";
  EXPECT_EQ(Bound("sw")->FormatValueText(text, Variant(std::int32_t(7))), S_FALSE);
  EXPECT_EQ(text, "");
  // In the built-in date pattern, then in a German locale's.
  EXPECT_EQ(Text("date", Variant(std::int32_t(29 << 16 | 2 << 8 | 100))), "02/29/2000");
  DisplayLocale() = LocaleTextsOf(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(Text("date", Variant(std::int32_t(29 << 16 | 2 << 8 | 100))), "29.02.2000");
  // A date that names no day shows nothing and fails; a value of the wrong kind names its kind.
  EXPECT_EQ(Bound("date")->FormatValue(text, Variant(std::int32_t(30 << 16 | 2 << 8 | 100))), E_INVALIDARG);
  EXPECT_EQ(text, "");
  EXPECT_EQ(Text("date", "soon"), "soon (unhandled VT 8)");
  EXPECT_EQ(Text("date", Variant()), "");
}

// The code depends on both type and value: the unsigned variable gives 12 for 0 and 14 for 3. The
// bit enumeration and the password get a code even for the text "x", which the unsigned variable
// refuses with a negative result.
TEST_F(ValueTextTest, StateCodesOfLeds) {
  struct Case {
    const char* id;
    Variant value;
    std::int32_t code;
  } cases[] = {{"fAuto", 1.0, 13},
               {"u", Variant(std::int32_t(0)), 12},
               {"u", Variant(std::int32_t(3)), 14},
               {"bits", "x", 13},
               {"pwd", "x", 14}};
  for (const auto& c : cases) {
    std::int32_t code = -1;
    EXPECT_EQ(Bound(c.id)->GetStateCode(code, c.value), S_OK) << c.id;
    EXPECT_EQ(code, c.code) << c.id;
  }
  std::int32_t code = -1;
  EXPECT_LT(Bound("u")->GetStateCode(code, "x"), 0);
}

TEST_F(ValueTextTest, EnumerationItemsAndTheirValidSubsets) {
  auto binding = Bound("sw");
  // A reference into the binding, so the subsets set below show through it; it must not outlive
  // the binding.
  auto& items = binding->EnumItems();
  ASSERT_EQ(items.All().size(), 2u);
  EXPECT_EQ(items.All()[0].label, " 0 Off");
  // Kind 1 values, kind 2 "value:text" entries, a wrong kind changes nothing.
  EXPECT_EQ(binding->SetValidEnumItems(Variant(VariantArray{std::int32_t(1)}), 1), 0);
  ASSERT_EQ(items.Current().size(), 1u);
  EXPECT_EQ(items.Current()[0].value, 1);
  EXPECT_EQ(binding->SetValidEnumItems(Variant(VariantArray{"1"}), 1), 1);
  // An entry counts only if value and text both match an item, blanks at the end aside. "1:Wrong"
  // is left out without failing the call, because item 1 reads "On".
  EXPECT_EQ(binding->SetValidEnumItems(Variant(VariantArray{"0:Off ", "1:Wrong"}), 2), 0);
  ASSERT_EQ(items.Current().size(), 1u);
  EXPECT_EQ(items.Current()[0].value, 0);
  auto measure = [](const std::string& label) { return static_cast<std::int32_t>(label.size() * 7); };
  // The longest label, " 0 Off", has 6 characters including its leading blank, and 6 * 7 = 42.
  EXPECT_EQ(items.MaxItemTextWidth(measure), 42);
}

TEST_F(ValueTextTest, HelpLinkAndLanguage) {
  auto binding = std::make_unique<CDisplayVariable>();
  ASSERT_EQ(binding->LoadParameterInfo("SENSOR_TYPE_2", "", "", PAR_VARIABLE, model_), S_OK);
  EXPECT_EQ(binding->GetLabel(), "Sensor");
  EXPECT_EQ(binding->PrepareHelpLink(model_), 0);
  std::string application, target;
  std::int32_t anchor = -1;
  binding->GetHelpInfo(application, target, anchor);
  EXPECT_EQ(application, "IEXPLORE.exe");
  // The target uses the variable id without its trailing _2, not the HELPTOPIC text T1 from the
  // texts file.
  EXPECT_EQ(target, (folder_ / "help.pdf").string() + "#SENSOR_TYPE");
  EXPECT_EQ(anchor, kEQTOID);
  Layout().SetSDKInitialization("HelpApplication=viewer|HelpParameter=[HELPFILEPATHNAME]#[HELPTOPIC]/[HELPMENUID]");
  // The null menu cannot serve for editing, but its id is kept and fills [HELPMENUID] in the next
  // link.
  binding->SetDDMenuID(nullptr, "M7", 0);
  EXPECT_EQ(binding->PrepareHelpLink(model_), 0);
  binding->GetHelpInfo(application, target, anchor);
  EXPECT_EQ(application, "viewer");
  EXPECT_EQ(target, (folder_ / "help.pdf").string() + "#SENSOR_TYPE/M7");
  // The model is shared by the whole suite, so the setting has to be taken back here.
  Layout().SetSDKInitialization("");

  EXPECT_EQ(binding->PrepareHelpLink(nullptr), 1);
  binding->UpdateLanguage(model_);
  EXPECT_EQ(binding->GetLanguage(), "de");
  EXPECT_EQ(binding->SelectLanguageText("degC|de|Grad C"), "Grad C");
  // Without a model the language falls back to "en".
  binding->UpdateLanguage(nullptr);
  EXPECT_EQ(binding->GetLanguage(), "en");
}

}  // namespace
}  // namespace qv::display::test
