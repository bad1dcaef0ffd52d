// The control base: layout arithmetic, handling, default limits, escaping, the state tool tip,
// the ranges, the hover tool tips, the link label and the state icon.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <limits>
#include <sstream>

#include <QLocale>

#include "controls/base/CQXDtmBase.h"
#include "controls/common/display/LinkLabel.h"
#include "controls/common/display/RangeDisplayCtrl.h"
#include "controls/common/display/tests/ModelFixture.h"
#include "platform/automation/Conversions.h"
#include "platform/registry/RegistryHive.h"

namespace qv::display::test {
namespace {

using BaseDisplayCtrlTest = ModelFixture;

TEST_F(BaseDisplayCtrlTest, LayoutHandlingLimitsAndEscaping) {
  CBaseDisplayCtrl control;
  std::int32_t xControl = 0, xUnit = 0, dx = 0;
  // 100 + 20 places the control at 120. The unit follows at 120 + 150 + 11 plus the icon width,
  // and the total adds the unit's 40.
  control.CalculateLayout(100, 150, 40, xControl, xUnit, dx);
  const std::int32_t icon = CQXDtmBase::GetDefIcondx();
  EXPECT_EQ(xControl, 120);
  EXPECT_EQ(xUnit, 281 + icon);
  EXPECT_EQ(dx, 321 + icon);
  // The control width of 3000 counts as 2000, so the unit does not move further right.
  control.CalculateLayout(100, 3000, 40, xControl, xUnit, dx);
  EXPECT_EQ(xUnit, 120 + 2000 + 11 + icon);

  // A text that holds a number is read as that number. 2 and 3 select a handling each, while 1, 0
  // and an unreadable text give 0.
  struct Case {
    Variant bits;
    std::int32_t handling;
  } cases[] = {{Variant("3"), 1},
               {Variant(std::int32_t(2)), 2},
               {Variant(std::int32_t(1)), 0},
               {Variant(std::int32_t(0)), 0},
               {Variant("x"), 0}};
  for (const auto& c : cases) {
    control.SetHandlingType(c.bits);
    EXPECT_EQ(control.Handling(), c.handling) << CStr(c.bits);
  }

  control.SetDefaultRange(TYPE_DD_INDEX);
  EXPECT_EQ(control.Limits().unsignedMax, 65535u);
  // The same control is reused, so 65535 is also what the call before left in place.
  control.SetDefaultRange(TYPE_DD_ENUM8);
  EXPECT_EQ(control.Limits().unsignedMax, 65535u);
  control.SetDefaultRange(TYPE_DD_INT24);
  // The smallest signed 24-bit number is -2^23.
  EXPECT_EQ(control.Limits().signedMin, -8388608);
  // Each ampersand is doubled, even one that is already part of a pair, so "&&" becomes four.
  EXPECT_EQ(CBaseDisplayCtrl::EscapeLabelText("Flow & Level && more"), "Flow && Level &&&& more");
}

TEST_F(BaseDisplayCtrlTest, StateCodesAndTheErrorToolTip) {
  CBaseDisplayCtrl control;
  control.SetLayoutModel(model_);
  // A plain integer is taken as the state code itself, without any error text.
  EXPECT_EQ(control.SetStateToolTip(nullptr, Variant(std::int32_t(4))), 4);
  // State 3 is returned from the array, but its text "any" must not reach the tool tip, as the
  // next check shows.
  EXPECT_EQ(control.SetStateToolTip(nullptr, Variant(VariantArray{std::int32_t(3), std::int32_t(0), "any"})), 3);
  EXPECT_EQ(control.StateToolTip().Text(), "");
  // Supplies the language: the part after "|de|" is chosen below. The doubled backslash in the
  // literal is a backslash and an n, which the tip turns into a line feed.
  CDisplayVariable german;
  german.UpdateLanguage(model_);
  EXPECT_EQ(control.SetStateToolTip(
                &german, Variant(VariantArray{std::int32_t(5), std::int32_t(17), "Broken|de|Kaputt\\nganz"})),
            5);
  EXPECT_EQ(control.StateToolTip().Text(), "Error: Kaputt\nganz\r\nError code: 17");
  EXPECT_EQ(
      control.SetStateToolTip(nullptr, Variant(VariantArray{std::int32_t(5), std::int32_t(2), "Broken|de|Kaputt"})), 5);
  EXPECT_EQ(control.StateToolTip().Text(), "Error: Broken\r\nError code: 2");
  // An array of two items instead of three, like the text on the next line, falls back to state 1.
  EXPECT_EQ(control.SetStateToolTip(nullptr, Variant(VariantArray{std::int32_t(3), std::int32_t(0)})), 1);
  EXPECT_EQ(control.SetStateToolTip(nullptr, Variant("3")), 1);
}

TEST(ShowVariableNameTest, ReadOnceFromTheHiveAndOffWithoutIt) {
  auto hive = RegistryHive::InMemory();
  // The default hive is shared by the whole process, so it is set before the first control asks
  // for the value.
  RegistryHive::SetDefault(hive);
  CBaseDisplayCtrl before;
  // This first call does the reading. The value written next must therefore not change the answer
  // of this control, while one created later sees it.
  EXPECT_FALSE(before.IsShowVariableName());
  hive->SetDword("HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvane\\EDD", "ShowVariableName", 1);
  EXPECT_FALSE(before.IsShowVariableName());  // kept for the control's life
  CBaseDisplayCtrl after;
  EXPECT_TRUE(after.IsShowVariableName());
  // Puts an empty hive in place so that the value set here does not leak into later tests.
  RegistryHive::SetDefault(RegistryHive::InMemory());
}

// Gives the range tests controls whose binding and default limits are ready, in the order SetRange
// depends on.
class RangeTest : public ModelFixture {
protected:
  // A range control bound to a declared variable of the type.
  std::unique_ptr<CRangeDisplayCtrl> Control(const char* id) {
    auto control = std::make_unique<CRangeDisplayCtrl>();
    control->Binding().LoadParameterType(id, PAR_VARIABLE, model_);
    // Needs the type loaded by the line above, and must come before SetRange, which copies these
    // limits into empty bounds.
    control->SetDefaultRange(control->Binding().GetVarType());
    return control;
  }
};

TEST_F(RangeTest, FloatingValuesAndInfinities) {
  auto control = Control("fAuto");
  // 1e39 is a valid double, so it is the limit of the float type that refuses it; 3.4e38 is still
  // just below that limit.
  EXPECT_FALSE(control->IsInRange("1e39", 100));
  EXPECT_TRUE(control->IsInRange("3.4e38", 100));
  EXPECT_FALSE(control->IsInRange("+INF", 100));
  EXPECT_FALSE(control->IsInRange("12abc", 100));
  // The empty array adds no pair but marks the ranges as given, which switches off the default
  // limits. Infinity therefore passes now, though it was refused above.
  control->SetRange(Variant(VariantArray()));
  EXPECT_TRUE(control->IsInRange("+INF", 100));
  // Two pairs: 0 to 10, and from the type's minimum to -5. The value 11 is in neither.
  control->SetRange(Variant(VariantArray{0.0, 10.0, Variant(), -5.0}));
  EXPECT_TRUE(control->IsInRange("7.5", 100));
  EXPECT_TRUE(control->IsInRange("-1e30", 100));  // the empty minimum is the type's
  EXPECT_FALSE(control->IsInRange("11", 100));
}

TEST_F(RangeTest, ARangeHoldsItsOwnBounds) {
  // With the German locale the comma is the decimal separator, so "10,001" is just above 10 and
  // not ten thousand and one.
  DisplayLocale() = LocaleTextsOf(QLocale(QLocale::German, QLocale::Germany));
  // Packs a date as the type stores it: day, month and years since 1900, so 2024 becomes 124.
  const auto date = [](int day, int month, int year) {
    return Variant(std::int32_t(day << 16 | month << 8 | (year - 1900)));
  };
  // The cases take values on a bound and just outside it, which shows that both ends of a pair
  // belong to the range.
  struct Case {
    const char* id;
    VariantArray ranges;
    const char* text;
    bool inRange;
  } cases[] = {
      {"fAuto", {0.0, 10.0}, "0", true},
      {"fAuto", {0.0, 10.0}, "10", true},
      {"fAuto", {0.0, 10.0}, "10,001", false},
      {"fAuto", {0.0, 10.0}, "-0,001", false},
      {"i", {std::int32_t(0), std::int32_t(10), std::int32_t(20), std::int32_t(30)}, "10", true},
      {"i", {std::int32_t(0), std::int32_t(10), std::int32_t(20), std::int32_t(30)}, "20", true},
      {"i", {std::int32_t(0), std::int32_t(10), std::int32_t(20), std::int32_t(30)}, "30", true},
      {"i", {std::int32_t(0), std::int32_t(10), std::int32_t(20), std::int32_t(30)}, "31", false},
      {"SENSOR_TYPE_2", {std::int32_t(1), std::int32_t(5)}, "1", true},
      {"SENSOR_TYPE_2", {std::int32_t(1), std::int32_t(5)}, "5", true},
      {"SENSOR_TYPE_2", {std::int32_t(1), std::int32_t(5)}, "6", false},
      {"date", {date(1, 3, 2024), date(31, 3, 2024)}, "01.03.2024", true},
      {"date", {date(1, 3, 2024), date(31, 3, 2024)}, "31.03.2024", true},
      {"date", {date(1, 3, 2024), date(31, 3, 2024)}, "29.02.2024", false},
      {"date", {date(1, 3, 2024), date(31, 3, 2024)}, "01.04.2024", false},
  };
  for (const auto& c : cases) {
    // A new control for each case keeps the ranges of one case out of the next.
    auto control = Control(c.id);
    control->SetRange(Variant(c.ranges));
    EXPECT_EQ(control->IsInRange(c.text, 100), c.inRange) << c.id << " " << c.text;
  }
}

TEST_F(RangeTest, IntegersStringsAndOthers) {
  auto whole = Control("i");  // DD_INT16
  // Two pairs with a gap: 25 is in the second, and 15 falls between them.
  whole->SetRange(Variant(VariantArray{std::int32_t(0), std::int32_t(10), std::int32_t(20), std::int32_t(30)}));
  EXPECT_TRUE(whole->IsInRange("25", 100));
  EXPECT_FALSE(whole->IsInRange("15", 100));
  // 0x14 is 20, the lower bound of the second pair.
  EXPECT_TRUE(whole->IsInRange("0x14", 100));
  // Above 32767, so the type's limit refuses it before the pairs are looked at.
  EXPECT_FALSE(whole->IsInRange("40000", 100));
  EXPECT_FALSE(whole->IsInRange("12abc", 100));
  // A second call replaces the earlier pairs instead of adding to them, and the empty minimum
  // becomes the smallest 16-bit value.
  whole->SetRange(Variant(VariantArray{Variant(), std::int32_t(100)}));
  // An assertion that stops the test, because the next line reads the first element.
  ASSERT_EQ(whole->whole.size(), 1u);
  EXPECT_EQ(whole->whole[0].first, -32768);

  auto small = Control("SENSOR_TYPE_2");  // DD_UINT8
  EXPECT_FALSE(small->IsInRange("256", 100));
  // Thirteen characters are over the length limit of 11, so the text is refused although it would
  // parse as 12.
  EXPECT_FALSE(small->IsInRange(std::string(11, ' ') + "12", 100));
  EXPECT_TRUE(small->IsInRange("12", 100));

  auto enumeration = Control("sw");
  // The variable's class is Other, so neither the text nor the maximum length of 0 is looked at.
  EXPECT_TRUE(enumeration->IsInRange("anything", 0));
}

TEST_F(RangeTest, TextLengthsPackedCharactersAndDates) {
  auto text = std::make_unique<CRangeDisplayCtrl>();
  // The stream is a temporary, so the file is written out and closed at the end of this statement,
  // before Initialize reads it.
  std::ofstream(folder_ / "strings.xml") << "<GUI_LAYOUT xmlns=\"urn:quorvane:gui-layout\">"
                                         << "<VAR_DEC VAR_ID=\"s\"><DATATYPE>DD_VISIBLE_STR</DATATYPE></VAR_DEC>"
                                         << "<VAR_DEC VAR_ID=\"p\"><DATATYPE>DD_VISIBLE_STR_PACKED</DATATYPE></VAR_DEC>"
                                         << "</GUI_LAYOUT>";
  auto model = CreateObject(kGuiXmlModelProgId);
  std::dynamic_pointer_cast<IGuiXmlModel>(model)->Initialize(folder_.string(), "strings.xml", "texts.xml", "en", 1,
                                                             nullptr);
  text->Binding().LoadParameterType("s", PAR_VARIABLE, model);
  // For a string type the pair limits the length: one character is too short and six are too many.
  text->SetRange(Variant(VariantArray{std::int32_t(2), std::int32_t(5)}));
  EXPECT_FALSE(text->IsInRange("a", 100));
  EXPECT_FALSE(text->IsInRange("abcdef", 100));
  EXPECT_TRUE(text->IsInRange("abc", 100));
  // Three characters lie within 2 to 5 but exceed the maximum length passed in.
  EXPECT_FALSE(text->IsInRange("abc", 2));
  auto packed = std::make_unique<CRangeDisplayCtrl>();
  packed->Binding().LoadParameterType("p", PAR_VARIABLE, model);
  // No range was set, so any length passes and the characters alone decide. Lower case lies above
  // the highest packed code, 95.
  EXPECT_TRUE(packed->IsValidText("ABC 1"));
  EXPECT_FALSE(packed->IsValidText("abc"));
  EXPECT_TRUE(packed->IsValidText(""));

  auto date = Control("date");
  EXPECT_TRUE(date->IsInRange("02/29/2000", 100));  // the built-in pattern
  // The pattern in force expects the month first, so the German order is refused here.
  EXPECT_FALSE(date->IsInRange("29.02.2000", 100));
  // The control already exists when the locale changes and still follows it, because the patterns
  // are read at each test.
  DisplayLocale() = LocaleTextsOf(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_TRUE(date->IsInRange("29.02.2000", 100));
  EXPECT_FALSE(date->IsInRange("31.04.2003", 100));
}

TEST(ToolTipWindowTest, ShowsAfterTheCursorRestsTwoTicksAndHidesWhenItLeaves) {
  CToolTipWindow tip(4000);
  using Action = CToolTipWindow::Action;
  // The first message inside the item starts the timer even though it is no tick.
  EXPECT_EQ(tip.Relay(false, true, 10, 10), Action::StartTimer);
  EXPECT_EQ(tip.Relay(true, true, 10, 10), Action::None);  // stores the position
  EXPECT_EQ(tip.Relay(true, true, 13, 10), Action::None);  // moved: rest starts again
  // One pixel away from the stored (13, 10) in both directions still counts as resting, so this is
  // the first rested tick and the next one shows the tip.
  EXPECT_EQ(tip.Relay(true, true, 14, 11), Action::None);
  EXPECT_EQ(tip.Relay(true, true, 14, 11), Action::Show);
  EXPECT_FALSE(tip.TimerRunning());
  // A shown tip ignores further ticks until the cursor leaves.
  EXPECT_EQ(tip.Relay(true, true, 14, 11), Action::None);
  EXPECT_EQ(tip.Relay(false, false, 90, 90), Action::Hide);
  // The tip is already hidden and no timer runs, so there is nothing left to do.
  EXPECT_EQ(tip.Relay(false, false, 90, 90), Action::None);

  // After the compiler has read the literal, the text holds a backslash with n, two backslashes,
  // and a backslash with x, which is no escape and stays.
  tip.SetText("one\\ntwo \\\\ three \\x");
  EXPECT_EQ(tip.Text(), "one\ntwo \\ three \\x");
  tip.SetExtraText("Range: 0..10");
  EXPECT_EQ(tip.TipText(), "one\ntwo \\ three \\x\r\n\r\nRange: 0..10");
  // With no text of its own the tip shows the extra text alone, without the empty line.
  tip.SetText("");
  EXPECT_EQ(tip.TipText(), "Range: 0..10");

  const TipRect screen{0, 0, 1000, 800};
  // The tip is 100 too far right and 30 too low, so both edges of each direction move by that
  // amount and its size stays 150 by 50.
  EXPECT_EQ(CToolTipWindow::KeepOnScreen({950, 780, 1100, 830}, screen), (TipRect{850, 750, 1000, 800}));
  EXPECT_EQ(CToolTipWindow::KeepOnScreen({-20, 10, 100, 40}, screen), (TipRect{0, 10, 120, 40}));
}

// Plays the help layer: it counts the calls and asks for a browser exactly when it does not show
// the help itself.
class StubHelp : public ISDKHelp {
public:
  explicit StubHelp(bool showsItself) : showsItself_(showsItself) {}
  HRESULT ShowHelp(bool& launchBrowser) override {
    ++calls;
    launchBrowser = !showsItself_;
    return S_OK;
  }
  int calls = 0;

private:
  bool showsItself_;
};

// Records the paths it is given and reports success without starting anything, so the test can
// look at the pages afterwards.
class StubLauncher : public IHelpLauncher {
public:
  bool Open(const std::string& path) override {
    opened.push_back(path);
    return true;
  }
  std::vector<std::string> opened;
};

TEST(LinkLabelTest, PlainUntilATargetThenOpensARedirectPageAndTurnsVisited) {
  auto launcher = std::make_shared<StubLauncher>();
  CLinkLabel link(launcher);
  // Without a target the label returns the colour it was given.
  EXPECT_EQ(link.TextColor(0x10), 0x10u);
  // An empty target makes no link, so the click is refused.
  link.SetLink("viewer", "", 1, nullptr);
  EXPECT_FALSE(link.IsLink());
  EXPECT_FALSE(link.Click());

  auto help = std::make_shared<StubHelp>(false);
  // The blank and the quotes in the target must be escaped in the page, while "#TEMP" has to
  // survive as the fragment.
  link.SetLink("viewer", "/doc/help \"1\".pdf#TEMP", 1, help);
  EXPECT_EQ(link.TextColor(0x10), CLinkLabel::kLinkColor);
  EXPECT_TRUE(link.Click());
  EXPECT_TRUE(link.Click());
  EXPECT_TRUE(link.Visited());
  EXPECT_EQ(link.TextColor(0x10), CLinkLabel::kVisitedColor);
  // Stops the test if a page is missing, since both entries are read by index below.
  ASSERT_EQ(launcher->opened.size(), 2u);
  // Each click has a page of its own, in a private folder; the page names the target escaped.
  EXPECT_NE(launcher->opened[0], launcher->opened[1]);
  struct stat info {};
  ASSERT_EQ(::stat(std::filesystem::path(launcher->opened[0]).parent_path().c_str(), &info), 0);
  // The mask leaves the permission bits; 0700 gives access to the owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  std::ifstream page(launcher->opened[0]);
  std::stringstream content;
  content << page.rdbuf();
  // The blank became %20 and each quote %22, so the quote after "#TEMP" is the one that ends the
  // attribute.
  EXPECT_NE(content.str().find("url=file:///doc/help%20%221%22.pdf#TEMP\""), std::string::npos) << content.str();
  // The private folders go when no longer needed.
  CLinkLabel::RemoveRedirectPages();
  for (const auto& path : launcher->opened)
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(path).parent_path())) << path;

  // This help shows itself and asks for no browser, so the launcher's list stays at two entries,
  // yet the link still turns visited.
  auto itself = std::make_shared<StubHelp>(true);
  CLinkLabel shown(launcher);
  shown.SetLink("viewer", "x.pdf", 0, itself);
  EXPECT_TRUE(shown.Click());
  EXPECT_EQ(launcher->opened.size(), 2u);  // the SDK layer showed it: nothing started
  EXPECT_TRUE(shown.Visited());
}

TEST(StateIconTest, NamesItsPictureInItsText) {
  CStateIcon icon;
  // No icon was set yet, so the text carries the initial index -1.
  EXPECT_EQ(icon.StateText(), "state(-1)");
  icon.SetIcon(12);
  char buffer[5];
  // Five bytes hold four characters and the terminator, so "state(12)" is cut to "stat", and the
  // return value leaves the terminator out.
  EXPECT_EQ(icon.CopyStateText(buffer, 5), 4);
  EXPECT_STREQ(buffer, "stat");
  EXPECT_EQ(icon.StateText().size(), 9u);
  EXPECT_EQ(icon.CopyStateText(nullptr, 5), 0);
  EXPECT_STREQ(CStateIcon::PictureName(12), "led green");
}

}  // namespace
}  // namespace qv::display::test
