/*
 * Runs the static display control against a recording SDK and a small layout model: a test binds a
 * control to a variable of that layout, pushes attribute values through sdk->Notify and reads back
 * the text, the picture code, the spans and the number of layout requests. Make holds the usual
 * call order of type, placement, binding, activation and observers. Tests that need another order
 * create the control by hand and add it to controls themselves, so that TearDown disconnects it as
 * well. The free functions for header features and row spans are tested on their own, without the
 * fixture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "controls/common/widgets/LinkLabelWidget.h"
#include "controls/common/widgets/StateIconWidget.h"
#include "controls/framebase/testing/TestLayoutModel.h"
#include "controls/paramstaticview/CStaticDisplayCtrl.h"
#include "controls/paramstaticview/tests/ObservingSdk.h"
#include "controls/paramstaticview/tests/RecordingTargets.h"
#include "interfaces/displaycontrols/DisplayControlTypes.h"
#include "interfaces/displaycontrols/IQXTypeConverter.h"
#include "interfaces/layoutmodel/IGuiXmlModel.h"
#include "interfaces/layoutmodel/LayoutModelTypes.h"
#include "interfaces/testing/widgets/OffscreenApplication.h"
#include "interfaces/testing/widgets/Screenshot.h"
#include "platform/com/CreateObject.h"

namespace qv::display {
namespace {

using layout::PAR_HEADLINE;
using layout::PAR_META;
using layout::PAR_VARIABLE;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The declarations are picked for the tests: PV has a two-decimal format, WP has only the items 0
// and 1, DEVSTAT is not declared at all, and the meta variable model brings its own value. Module
// H carries the features that the header tests expect one by one, so changing a feature here
// changes those expectations.
const char* const kLayout =
    "<VAR_DEC VAR_ID=\"PV\"><DATATYPE>DD_FLOAT</DATATYPE><GUI_FORMAT FORMAT_CONTROL=\"6.2f\"/></VAR_DEC>"
    "<VAR_DEC VAR_ID=\"WP\"><DATATYPE>DD_ENUM8</DATATYPE><ENUM_ITEM VALUE=\"0\" DDSTRING=\"Off\"/>"
    "<ENUM_ITEM VALUE=\"1\" DDSTRING=\"On\"/></VAR_DEC>"
    "<VAR_DEC VAR_ID=\"CL\"><DATATYPE>DD_FLOAT</DATATYPE></VAR_DEC><VAR_DEC "
    "VAR_ID=\"X\"><DATATYPE>DD_UINT8</DATATYPE></VAR_DEC><VAR_DEC "
    "VAR_ID=\"SV\"><DATATYPE>DD_FLOAT</DATATYPE></VAR_DEC><VAR_DEC VAR_ID=\"DT\"><DATATYPE>DD_DATE</DATATYPE></VAR_DEC>"
    "<VAR_DEC VAR_ID=\"TAG\"><DATATYPE SIZE_IN_BIT=\"64\">DD_ASCII</DATATYPE></VAR_DEC>"
    "<METAINFORMATION><VARIABLE_META VAR_ID=\"model\"><DATATYPE>DD_ASCII</DATATYPE>"
    "<VALUE SOURCE=\"s\">Q480</VALUE></VARIABLE_META></METAINFORMATION>"
    "<FUNCTION_ID ID=\"1\"><MODULE MOD_REF=\"H\"/></FUNCTION_ID><MODULE_DEC MOD_ID=\"H\"><FEATURES><FEATURE "
    "NAME=\"PseudoHeaderMenuName\" VALUE=\"HeadMenu\"/>"
    "<FEATURE NAME=\"AddFunctionIdToPseudoHeaderMenu\" VALUE=\"Enabled\"/>"
    "<FEATURE NAME=\"ShowCommunicationStatus\" VALUE=\"Enabled\"/><FEATURE NAME=\"HeaderUnitLayout\" VALUE=\"Left\"/>"
    "<FEATURE NAME=\"HeaderBackgroundColor\" VALUE=\"E0F0FF\"/>"
    "<FEATURE NAME=\"HeaderLabelFontWeightPercent\" VALUE=\"150\"/></FEATURES></MODULE_DEC>";
// X has no entry, and LabelRules relies on that for its blank label. CL has two labels told apart
// by DDSTRING, which is what makes its label depend on a reference.
const char* const kTexts =
    "<ID NAME=\"PV\"><LABEL>Primary value</LABEL></ID><ID NAME=\"WP\"><LABEL>Write protection</LABEL>"
    "<ENUM ID=\"0\">Off</ENUM><ENUM ID=\"1\">On</ENUM></ID><ID NAME=\"DT\"><LABEL>Date</LABEL></ID>"
    "<ID NAME=\"CL\"><LABEL DDSTRING=\"1\">Sensor 1</LABEL><LABEL DDSTRING=\"2\">Sensor 2</LABEL></ID>"
    "<ID NAME=\"SV\"><LABEL>Secondary value</LABEL></ID><ID NAME=\"TAG\"><LABEL>Tag</LABEL></ID>"
    "<ID NAME=\"model\"><LABEL>Model</LABEL></ID>";

// The model, SDK and dialog are shared by the controls of one test, and notifications are
// addressed by variable name, not by control. GoogleTest builds a new fixture for each test, so
// registrations and layout counts start fresh.
class StaticDisplayCtrlTest : public ::testing::Test {
protected:
  // Qt needs its application object before the first widget is built, so it is set up once ahead
  // of the suite's tests.
  static void SetUpTestSuite() { testing::OffscreenApplication(); }

  std::shared_ptr<CStaticDisplayCtrl> Make(const std::string& varId, std::int32_t parType = PAR_VARIABLE,
                                           std::int32_t controlType = CONTROL_STATIC, bool header = false) {
    auto control = std::dynamic_pointer_cast<CStaticDisplayCtrl>(CreateObject(kStaticDisplayCtrl));
    EXPECT_TRUE(control);
    control->Widget();
    // The type goes in before the binding and the observers because the set of observations
    // depends on it: PAR_META attaches none, and CONTROL_LED_HANDLING adds code 6.
    control->SetType(parType, 0, controlType);
    if (header) {
      control->SetInHeader(1, dialog);
      control->SetModuleID("H");
      // Module H has AddFunctionIdToPseudoHeaderMenu enabled, so this 7 ends up in the menu name:
      // HeadMenu becomes HeadMenu7.
      control->SetFunctionID(7);
    } else {
      control->SetBaseDisplayDlg(dialog);
    }
    // A result of zero or more counts as success, in the manner of an HRESULT.
    EXPECT_GE(control->SetVariableInfo(varId, "", "", 0, "", "", model.Model(), sdk, nullptr, 0), 0);
    // Layout requests come only from an active display, so tests that count them depend on this
    // call; MeasuresBeforeTheDisplayIsActive leaves it out and expects none.
    control->DisplayActivation(1);
    control->EnableObservers(0);
    controls.push_back(control);
    return control;
  }

  // Runs while the SDK, dialog and model members still exist, so the controls are unhooked before
  // anything they were bound to goes away.
  void TearDown() override {
    for (auto& control : controls) control->Disconnect();
  }

  // A layout model over the test layout with the texts of the file, in the language.
  ObjectPtr ModelWithTexts(const std::string& file, const std::string& texts, const std::string& language) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement. A named
    // stream would still be open, perhaps with text in its buffer, when Initialize reads the file
    // below.
    std::ofstream(model.Folder() / file) << texts;
    // One object seen through two interfaces: the control takes the ObjectPtr, while the tests
    // cast it back to IGuiXmlModel to switch its language.
    ObjectPtr languages = CreateObject(layout::kGuiXmlModelProgId);
    const auto layout = std::dynamic_pointer_cast<layout::IGuiXmlModel>(languages);
    EXPECT_EQ(layout->Initialize(model.Folder().string(), "layout.xml", file, language, 1, nullptr), S_OK);
    return languages;
  }

  test::TestLayoutModel model{kLayout, "en", kTexts};
  std::shared_ptr<test::ObservingSdk> sdk = std::make_shared<test::ObservingSdk>();
  std::shared_ptr<test::RecordingDialog> dialog = std::make_shared<test::RecordingDialog>();
  // Declared last and therefore destroyed first, before the dialog, the SDK and the model.
  std::vector<std::shared_ptr<CStaticDisplayCtrl>> controls;
};

TEST_F(StaticDisplayCtrlTest, ShowsEachValueKindAsText) {
  struct Case {
    const char* variable;
    Variant value;
    std::string expected;
  };
  // Each expected text begins with exactly one blank, whatever the source had: none for On, one
  // for 21.5 padded to six characters by 6.2f, two for the tag. The tag also loses its trailing
  // blanks.
  const std::vector<Case> cases{
      {"PV", Variant(21.5), " 21.50"},  // leading blanks give way to one
      {"WP", Variant(1), " On"},        // the label, never the number
      {"WP", Variant(0), " Off"},
      {"TAG", Variant("  TT-101  "), " TT-101"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variable);
    auto control = Make(c.variable);
    sdk->Notify(c.variable, SDKAttribute::Value, c.value);
    EXPECT_EQ(control->ValueText(), c.expected);
    EXPECT_EQ(control->ValueWindow()->text().toStdString(), c.expected);
  }
  // A date shows as a date, not as its day number.
  auto date = Make("DT");
  // The date is packed with the year since 1900 in the low byte, then the month, then the day: 123
  // + 1900 = 2023, month 3, day 15. Only the year is matched, which leaves the order and
  // separators of the date format open.
  sdk->Notify("DT", SDKAttribute::Value, Variant(123 | (3 << 8) | (15 << 16)));
  EXPECT_THAT(date->ValueText(), ::testing::MatchesRegex(".*2023.*"));
}

TEST_F(StaticDisplayCtrlTest, AttachesItsObservationsAndTheirCallbackObjects) {
  auto control = Make("PV");
  // Each entry is the variable and the attribute code, in the order of attachment, and ElementsAre
  // also rules out extra ones. The last, 30, is the state with error: the next test refuses that
  // attribute and finds 4 in its place.
  EXPECT_THAT(sdk->Codes(), ElementsAre("PV:1", "PV:15", "PV:7", "PV:30"));
  // Unit, ranges and state come through the callback objects to the control.
  sdk->Notify("PV", SDKAttribute::Unit, Variant("degC"));
  EXPECT_EQ(control->UnitText(), "degC");
  EXPECT_EQ(control->Row()->Unit()->Label().Text(), "degC");
  sdk->Notify("PV", SDKAttribute::StateWithError, Variant(3));
  EXPECT_EQ(control->StateCode(), 3);
  // The value arrives before the ranges, so the check has to run again when the ranges come: 150
  // is only out of range once 0 to 100 is known.
  sdk->Notify("PV", SDKAttribute::Value, Variant(150.0));
  sdk->Notify("PV", SDKAttribute::Ranges, Variant(VariantArray{Variant(0.0), Variant(100.0)}));
  EXPECT_TRUE(control->OutOfRange());
  EXPECT_EQ(control->StateCode(), CStaticDisplayCtrl::kOutOfRange);
  sdk->Notify("PV", SDKAttribute::Value, Variant(50.0));
  EXPECT_FALSE(control->OutOfRange());
  EXPECT_EQ(control->StateCode(), 3);  // the state shown before the range mark
}

TEST_F(StaticDisplayCtrlTest, StateFallsBackToPlainStateAndMetaAttachesNothing) {
  // Has to be set before Make, because the observers are attached there.
  sdk->refused = {SDKAttribute::StateWithError};
  Make("PV");
  EXPECT_THAT(sdk->Codes(), ElementsAre("PV:1", "PV:15", "PV:7", "PV:4"));
  const std::size_t before = sdk->registrations.size();
  auto meta = Make("model", PAR_META);
  EXPECT_EQ(sdk->registrations.size(), before);
  // The text comes from the VALUE of the layout's VARIABLE_META, with no notification sent, and
  // gets the same single leading blank as an observed value.
  EXPECT_EQ(meta->ValueText(), " Q480");
}

TEST_F(StaticDisplayCtrlTest, SameTextAgainChangesNothing) {
  auto control = Make("PV");
  sdk->Notify("PV", SDKAttribute::Ranges, Variant(VariantArray{Variant(0.0), Variant(100.0)}));
  sdk->Notify("PV", SDKAttribute::Value, Variant(150.0));
  ASSERT_TRUE(control->OutOfRange());
  // A marker text: if the control wrote its value again, " 150.00" would replace it. It stays
  // because the new value is compared by its formatted text with the last value received, not with
  // what the window shows.
  control->SetText("x");
  sdk->Notify("PV", SDKAttribute::Value, Variant(150.0001));  // formats to the same text
  EXPECT_EQ(control->ValueText(), " x");
  EXPECT_TRUE(control->OutOfRange());
}

TEST_F(StaticDisplayCtrlTest, LedShowsItsPictureByValue) {
  auto led = Make("WP", PAR_VARIABLE, CONTROL_LED);
  EXPECT_TRUE(led->ValueHidden());
  // Values 0 to 3 map to pictures 11 to 14 and the unmapped 7 to picture 10. WP declares only the
  // items 0 and 1, so the picture follows the number and needs no enumeration entry.
  const std::vector<std::pair<int, int>> cases{{0, 11}, {1, 12}, {2, 13}, {3, 14}, {7, 10}};
  for (const auto& [value, picture] : cases) {
    sdk->Notify("WP", SDKAttribute::Value, Variant(value));
    EXPECT_EQ(led->StateCode(), picture) << value;
  }
  // The last value sent was 7, so picture 10 has to stay and neither 5 nor a state picture may
  // take its place.
  led->SetState(Variant(5));  // an LED's picture is its value's, never a state
  EXPECT_EQ(led->StateCode(), 10);
}

TEST_F(StaticDisplayCtrlTest, TransparentObserverBitsSelectThePicture) {
  auto control = Make("WP", PAR_VARIABLE, CONTROL_LED_HANDLING);
  EXPECT_THAT(sdk->Codes(), ::testing::Contains("WP:6"));
  // Bit 1 means readable and bit 2 writable, as AttributeOf builds them. Both give 13, read only
  // 14, write only 12 and neither 10.
  for (const auto& [bits, picture] : std::vector<std::pair<int, int>>{{3, 13}, {1, 14}, {2, 12}, {0, 10}}) {
    sdk->Notify("WP", SDKAttribute::LedBits, Variant(bits));
    EXPECT_EQ(control->StateCode(), picture) << bits;
  }
}

TEST_F(StaticDisplayCtrlTest, LabelRules) {
  // The colon and blank are added for an ordinary row; the LED and the headline below show the
  // bare label.
  EXPECT_EQ(Make("PV")->LabelText(), "Primary value: ");
  EXPECT_EQ(Make("X")->LabelText(), " ");  // no label
  EXPECT_EQ(Make("WP", PAR_VARIABLE, CONTROL_LED)->LabelText(), "Write protection");
  auto headline = Make("PV", PAR_HEADLINE, CONTROL_HEADLINE);
  EXPECT_EQ(headline->LabelText(), "Primary value");
  EXPECT_TRUE(headline->ValueHidden());
  auto control = Make("PV");
  // A label set to empty stays empty and gets no colon, unlike the missing label of X, which shows
  // as one blank.
  control->SetLabel("");
  EXPECT_EQ(control->LabelText(), "");
}

TEST_F(StaticDisplayCtrlTest, PlainValueStyleOnlyForItsFlag) {
  auto control = Make("PV");
  // Another style bit first, to show that calling the method is not enough to drop the frame; only
  // 0x200 does that.
  control->ModifyStyleStatic(0x100, 0, 0);
  EXPECT_FALSE(control->PlainValueWindow());
  EXPECT_NE(control->ValueWindow()->frameStyle(), QFrame::NoFrame);
  control->ModifyStyleStatic(0x200, 0, 0);
  EXPECT_TRUE(control->PlainValueWindow());
  EXPECT_EQ(control->ValueWindow()->frameStyle(), QFrame::NoFrame);
}

TEST_F(StaticDisplayCtrlTest, HeaderModeTakesTheModuleFeatures) {
  auto control = Make("PV", PAR_VARIABLE, CONTROL_STATIC, true);
  const HeaderFeatures& features = control->Features();
  EXPECT_EQ(features.menuName, "HeadMenu7");
  EXPECT_TRUE(features.showCommunicationStatus);
  EXPECT_TRUE(features.unitLayoutLeft);
  // The feature text E0F0FF is read as hexadecimal without a prefix.
  EXPECT_EQ(features.backgroundColor, 0xE0F0FFu);
  EXPECT_EQ(features.labelWeightPercent, 150);
  // The header makes the value window plain by itself; the 0x200 style was never set here.
  EXPECT_TRUE(control->PlainValueWindow());
  // The percentage applies to the application font's weight, multiplied before the integer
  // division: 400 * 150 / 100 = 600, whereas 150 / 100 first would give 1 and lose the bold.
  EXPECT_EQ(control->Row()->Label()->font().weight(), QFont::Weight(QGuiApplication::font().weight() * 150 / 100));
  // Code 5 is an addition for the header; the exact list for an ordinary PV row does not have it.
  EXPECT_THAT(sdk->Codes(), ::testing::Contains("PV:5"));
  // Without the device-status flag the header hides the state icon.
  control->SetState(Variant(3));
  // The row is never shown in this test, so isVisible would be false in either case. isVisibleTo
  // tells whether the icon itself has been hidden within the row.
  EXPECT_FALSE(control->Row()->StateIcon()->isVisibleTo(control->Row()));

  std::int32_t label = 0, value = 0, unit = 0, height = 0;
  control->GetDimension(label, value, unit, height);
  EXPECT_GT(height, 0);
  sdk->Notify("PV", SDKAttribute::Validity, Variant(0));
  control->GetDimension(label, value, unit, height);
  // An invalid variable gives up all its room, the height included, and asks once for a new
  // layout. The extra parentheses keep the commas of the braced list from splitting the macro's
  // arguments.
  EXPECT_THAT((std::vector<int>{label, value, unit, height}), ElementsAre(0, 0, 0, 0));
  EXPECT_EQ(control->LayoutRequests(), 1);
}

TEST_F(StaticDisplayCtrlTest, ConditionalLabelFollowsItsReference) {
  auto control = Make("CL");
  // This observation is attached for CL, which has two labels; the exact list for PV, with a
  // single label, lacks it.
  EXPECT_THAT(sdk->Codes(), ::testing::Contains("CL:11"));
  // The blanks around the reference are dropped before it is matched with DDSTRING 2.
  sdk->Notify("CL", SDKAttribute::LabelRef, Variant(" 2 "));
  EXPECT_EQ(control->LabelText(), "Sensor 2: ");
  control->SetLabel("Other");
  // An empty reference stands for the one received last, here 2, so the label set by hand in
  // between is replaced.
  sdk->Notify("CL", SDKAttribute::LabelRef, Variant(""));  // the last reference again
  EXPECT_EQ(control->LabelText(), "Sensor 2: ");
  sdk->Notify("CL", SDKAttribute::LabelRef, Variant("9"));  // no such entry: unchanged
  EXPECT_EQ(control->LabelText(), "Sensor 2: ");
}

TEST_F(StaticDisplayCtrlTest, StatusVariableGivesADeviceStatusDisplayItsState) {
  auto control = std::dynamic_pointer_cast<CStaticDisplayCtrl>(CreateObject(kStaticDisplayCtrl));
  controls.push_back(control);
  control->Widget();
  control->SetType(PAR_VARIABLE, 0, CONTROL_STATIC);
  // The device-status mark and the status variable are set before the binding, so that
  // EnableObservers can attach DEVSTAT. Make has no place for these calls, hence the control built
  // by hand.
  control->SetIsDeviceStatus(1);
  control->SetStatusVarRef("DEVSTAT");
  control->SetVariableInfo("PV", "", "", 0, "", "", model.Model(), sdk, nullptr, 0);
  control->EnableObservers(0);
  EXPECT_THAT(sdk->Codes(), ::testing::Contains("DEVSTAT:1"));
  // Text and numbers follow one rule: an empty text or 0 gives picture 12, other text or another
  // number gives 14.
  const std::vector<std::pair<Variant, int>> cases{
      {Variant(""), 12}, {Variant("fault"), 14}, {Variant(0), 12}, {Variant(4), 14}};
  for (const auto& [value, code] : cases) {
    sdk->Notify("DEVSTAT", SDKAttribute::Value, value);
    EXPECT_EQ(control->StateCode(), code) << DebugText(value);
  }
  // The state observation leaves a device-status display alone.
  sdk->Notify("PV", SDKAttribute::StateWithError, Variant(3));
  // 14 is left over from the last case, the value 4; the state 3 sent for PV must not replace it.
  EXPECT_EQ(control->StateCode(), 14);
}

TEST_F(StaticDisplayCtrlTest, LostCommunicationHidesAHeaderValue) {
  auto control = std::dynamic_pointer_cast<CStaticDisplayCtrl>(CreateObject(kStaticDisplayCtrl));
  controls.push_back(control);
  control->Widget();
  control->SetType(PAR_VARIABLE, 0, CONTROL_STATIC);
  control->SetInHeader(1, dialog);
  control->SetModuleID("H");
  control->SetIsDeviceStatus(1);
  control->SetVariableInfo("PV", "", "", 0, "", "", model.Model(), sdk, nullptr, 0);
  control->EnableObservers(0);
  // A negative communication status hides the value and shows picture 8; 0 brings the value back.
  // The status arrives under its own variable name, apart from PV.
  sdk->Notify("__KVX__LASTCOMMUNICATIONSTATUS", SDKAttribute::Value, Variant(-3));
  EXPECT_TRUE(control->ValueHidden());
  EXPECT_EQ(control->StateCode(), 8);
  sdk->Notify("__KVX__LASTCOMMUNICATIONSTATUS", SDKAttribute::Value, Variant(0));
  EXPECT_FALSE(control->ValueHidden());
}

// A header field whose value could not be read shows the error ball between its label and its
// value and asks the header for the room; a value read again hides it.
TEST_F(StaticDisplayCtrlTest, AHeaderValueThatCouldNotBeReadShowsTheErrorBall) {
  auto header = Make("PV", PAR_VARIABLE, CONTROL_STATIC, true);
  sdk->Notify("PV", SDKAttribute::Value, Variant(0.0));
  sdk->Notify("PV", SDKAttribute::Unit, Variant("degC"));
  const auto* icon = header->Row()->StateIcon();
  std::int32_t label = 0, value = 0, unit = 0, height = 0;
  header->GetDimension(label, value, unit, height);
  // Granting exactly the measured widths gives a settled starting point, from which the shift made
  // by the error ball can be measured.
  header->SetLayout(label, value, unit);
  // Copied instead of referenced, because the next SetLayout moves the spans and the old left edge
  // is needed for comparison.
  const RowSpan valueSpan = header->Spans().value;
  const std::int32_t requests = header->LayoutRequests();
  EXPECT_FALSE(header->HeaderErrorShown());
  EXPECT_FALSE(icon->isVisibleTo(header->Row()));

  // 1 is the error picture that AttributeOf reports for an invalid variable or a read error. It
  // sends an array led by that code; the bare number is accepted too.
  sdk->Notify("PV", SDKAttribute::StateWithError, Variant(std::int32_t{1}));
  EXPECT_TRUE(header->HeaderErrorShown());
  EXPECT_EQ(header->StateCode(), 1);
  EXPECT_TRUE(icon->isVisibleTo(header->Row()));
  EXPECT_EQ(header->LayoutRequests(), requests + 1) << "the header lays its fields out again";
  std::int32_t widerLabel = 0;
  header->GetDimension(widerLabel, value, unit, height);
  // The room for the ball is asked for as part of the label width, so the value moves right by the
  // same kHeaderIconWidth and keeps its own width.
  EXPECT_EQ(widerLabel, label + CStaticDisplayCtrl::kHeaderIconWidth);
  header->SetLayout(widerLabel, value, unit);
  const auto& spans = header->Spans();
  EXPECT_GE(spans.stateIcon.left, spans.label.left);
  EXPECT_LE(spans.stateIcon.right, spans.value.left);
  EXPECT_EQ(spans.value.left, valueSpan.left + CStaticDisplayCtrl::kHeaderIconWidth);
  header->Display();
  testing::Screenshot(*header->Widget(), "static-display-header-error");

  // 10 is the code for a good value, which has no picture, so the ball goes away.
  sdk->Notify("PV", SDKAttribute::StateWithError, Variant(std::int32_t{10}));
  EXPECT_FALSE(header->HeaderErrorShown());
  EXPECT_FALSE(icon->isVisibleTo(header->Row()));
}

TEST(HeaderFeatureValues, ColourAndWeightReading) {
  // Digits are read as hexadecimal too, so "255" is 0x255 and not 255. A negative number wraps
  // around in 32 bits: -5 becomes 0xFFFFFFFB. Empty text, SYSTEM and text that is no number leave
  // the header without a colour of its own.
  const std::vector<std::pair<std::string, std::uint32_t>> colours{{"FF0000", 0xFF0000},       {"255", 0x255},
                                                                   {"SYSTEM", kNoHeaderColor}, {"", kNoHeaderColor},
                                                                   {"zz", kNoHeaderColor},     {"-5", 0xFFFFFFFBu}};
  for (const auto& [text, colour] : colours) EXPECT_EQ(ParseHeaderColor(text), colour) << text;
  // 100 percent yields no value because it would change nothing, and a number too large for 32
  // bits yields none instead of overflowing.
  const std::vector<std::pair<std::string, std::optional<std::int32_t>>> weights{
      {"150", 150}, {"100", std::nullopt}, {"", std::nullopt}, {"123456789012", std::nullopt}, {"x", std::nullopt}};
  for (const auto& [text, weight] : weights) EXPECT_EQ(ParseWeightPercent(text), weight) << text;
  // Without a model the defaults apply, and the function ID 7 is not added to the default menu
  // name.
  const HeaderFeatures none = ReadHeaderFeatures(nullptr, "H", 7);
  EXPECT_EQ(none.menuName, "PseudoHeaderMenu");
  EXPECT_FALSE(none.showCommunicationStatus);
}

TEST(StaticRowLayoutTest, PlacesThePartsByKind) {
  struct Case {
    StaticRowKind kind;
    bool unitLeft;
    std::int32_t headerWidth;
    // Written in the order label, value, state icon, unit, each as left and right edge.
    StaticRowSpans expected;
  };
  // Granted widths: label 100, value 80, unit 30.
  const std::vector<Case> cases{
      {StaticRowKind::Led, false, 0, {{21, 201}, {206, 206}, {0, 16}, {206, 206}}},
      {StaticRowKind::Headline, false, 0, {{0, 206}, {206, 206}, {206, 206}, {206, 206}}},
      {StaticRowKind::DeviceStatus, false, 0, {{0, 100}, {126, 206}, {105, 121}, {211, 241}}},
      {StaticRowKind::Plain, false, 0, {{0, 100}, {105, 185}, {225, 241}, {190, 220}}},
      {StaticRowKind::Plain, true, 50, {{0, 100}, {105, 155}, {195, 211}, {160, 190}}},
      {StaticRowKind::Plain, true, 90, {{0, 100}, {105, 185}, {225, 241}, {190, 220}}},  // wider than granted
  };
  for (const Case& c : cases)
    EXPECT_EQ(StaticRowLayout(c.kind, 100, 80, 30, c.unitLeft, c.headerWidth), c.expected)
        << static_cast<int>(c.kind) << " " << c.headerWidth;
  // A unit of width 0 takes no gap either: its empty span sits on the value's right edge, 185.
  EXPECT_EQ(StaticRowLayout(StaticRowKind::Plain, 100, 80, 0, false, 0).unit, (RowSpan{185, 185}));
}

TEST_F(StaticDisplayCtrlTest, LanguageChangeShowsTheValueAgainAndKeepsAReceivedFormat) {
  auto control = Make("PV");
  sdk->Notify("PV", SDKAttribute::Value, Variant(21.5));
  // The new format is applied at once to the value already held, with no further notification.
  control->SetFormat("8.3f");
  EXPECT_EQ(control->ValueText(), " 21.500");
  // Empties the window, so the text expected below can only come from the language change writing
  // the value again. With the layout's own 6.2f it would read " 21.50".
  control->SetText("");
  control->OnLanguageIDChange(model.Model());
  EXPECT_EQ(control->ValueText(), " 21.500");
  EXPECT_EQ(control->LabelText(), "Primary value: ");
}

TEST_F(StaticDisplayCtrlTest, LanguageChangeShowsTheValueInTheNewLanguage) {
  // A model with the enumeration's texts in two languages.
  ObjectPtr twoLanguages = ModelWithTexts(
      "texts2.xml",
      "<LANGUAGE_SUPPORT xmlns=\"urn:quorvane:gui-texts\">"
      "<LANG ID=\"en\" DEFAULT=\"1\"><SCOPE ID=\"GLOBAL\"><ID NAME=\"WP\"><LABEL>Write protection</LABEL>"
      "<ENUM ID=\"0\">Off</ENUM><ENUM ID=\"1\">On</ENUM></ID></SCOPE></LANG>"
      "<LANG ID=\"de\"><SCOPE ID=\"GLOBAL\"><ID NAME=\"WP\"><LABEL>Schreibschutz</LABEL>"
      "<ENUM ID=\"0\">Aus</ENUM><ENUM ID=\"1\">Ein</ENUM></ID></SCOPE></LANG></LANGUAGE_SUPPORT>",
      "en");
  auto layout = std::dynamic_pointer_cast<layout::IGuiXmlModel>(twoLanguages);
  auto control = std::dynamic_pointer_cast<CStaticDisplayCtrl>(CreateObject(kStaticDisplayCtrl));
  controls.push_back(control);
  control->Widget();
  control->SetType(PAR_VARIABLE, 0, CONTROL_STATIC);
  // Bound to the two-language model and not to the fixture's, because only this one can be
  // switched to German.
  control->SetVariableInfo("WP", "", "", 0, "", "", twoLanguages, sdk, nullptr, 0);
  control->EnableObservers(0);
  sdk->Notify("WP", SDKAttribute::Value, Variant(1));
  // The unit carries its translations: the first part is the default, followed by a language code
  // and its text, separated by bars.
  sdk->Notify("WP", SDKAttribute::Unit, Variant("on/off|de|ein/aus"));
  ASSERT_EQ(control->ValueText(), " On");
  EXPECT_EQ(control->UnitText(), "on/off");
  // The model switches first and the control is told afterwards, since the control takes its texts
  // from the model.
  ASSERT_EQ(layout->OnLanguageIDChange("de", nullptr), S_OK);
  control->OnLanguageIDChange(twoLanguages);
  // The value 1 was sent only once, so the control has to keep the raw value, and not just the
  // text " On", to look it up again.
  EXPECT_EQ(control->ValueText(), " Ein");
  EXPECT_EQ(control->LabelText(), "Schreibschutz: ");
  EXPECT_EQ(control->UnitText(), "ein/aus");
}

// A header's status LED away from row 2, column 0 is marked device status after its binding: its
// label keeps the form it had at the start through every language change.
TEST_F(StaticDisplayCtrlTest, AHeaderLedKeepsItsLabelThroughLanguageChanges) {
  ObjectPtr languages = ModelWithTexts(
      "texts3.xml",
      "<LANGUAGE_SUPPORT xmlns=\"urn:quorvane:gui-texts\">"
      "<LANG ID=\"en\" DEFAULT=\"1\"><SCOPE ID=\"GLOBAL\"><ID NAME=\"WP\"><LABEL>Device status</LABEL>"
      "</ID></SCOPE></LANG><LANG ID=\"de\"><SCOPE ID=\"GLOBAL\"><ID NAME=\"WP\"><LABEL>Gerätestatus</LABEL>"
      "</ID></SCOPE></LANG><LANG ID=\"fr\"><SCOPE ID=\"GLOBAL\"><ID NAME=\"WP\"><LABEL>État de l'appareil</LABEL>"
      "</ID></SCOPE></LANG></LANGUAGE_SUPPORT>",
      "de");
  auto layout = std::dynamic_pointer_cast<layout::IGuiXmlModel>(languages);
  auto control = std::dynamic_pointer_cast<CStaticDisplayCtrl>(CreateObject(kStaticDisplayCtrl));
  controls.push_back(control);
  control->Widget();
  // The header's order for an LED field that is not at row 2, column 0.
  control->SetType(PAR_VARIABLE, 0, CONTROL_LED);
  control->ModifyStyleStatic(0x200, 0, 0);
  control->SetInHeader(1, dialog);
  control->SetVariableInfo("WP", "", "", 0, "", "", languages, sdk, nullptr, 1);
  control->SetState(Variant(std::int32_t{0}));
  control->SetStatePosition(2);
  // From here the control is both an LED and a device status. The labels expected below still have
  // no colon, the form an LED gets in LabelRules.
  control->SetIsDeviceStatus(1);
  control->SetState(Variant(std::int32_t{13}));
  EXPECT_EQ(control->LabelText(), "Gerätestatus");
  // German is the starting language and comes up twice, so returning to it has to give the
  // starting label again. Only the first entry names std::pair; the others take their type from
  // it.
  for (const auto& [language, label] : {std::pair{"fr", "État de l'appareil"},
                                        {"de", "Gerätestatus"},
                                        {"en", "Device status"},
                                        {"de", "Gerätestatus"}}) {
    ASSERT_EQ(layout->OnLanguageIDChange(language, nullptr), S_OK) << language;
    control->OnLanguageIDChange(languages);
    EXPECT_EQ(control->LabelText(), label) << language;
  }
  // A label set from outside after the switches follows the LED form as well, without a colon.
  control->SetLabel("Status");
  EXPECT_EQ(control->LabelText(), "Status");
}

TEST_F(StaticDisplayCtrlTest, DisconnectUnhooksEveryCallbackObject) {
  auto control = Make("PV");
  std::weak_ptr<CStaticDisplayCtrl> weak = control;
  control->Disconnect();
  EXPECT_THAT(sdk->Notify("PV", SDKAttribute::Unit, Variant("bar")), IsEmpty());
  // The fixture's list and the local pointer are the test's own references; both must go before
  // expired() can tell whether a callback object still holds the control. The empty list also
  // leaves TearDown nothing to disconnect.
  controls.clear();
  control.reset();
  EXPECT_TRUE(weak.expired());  // no callback object holds the control any more
}

TEST_F(StaticDisplayCtrlTest, MeasuresBeforeTheDisplayIsActive) {
  // The dialog asks for the dimensions before it activates the display.
  auto control = std::dynamic_pointer_cast<CStaticDisplayCtrl>(CreateObject(kStaticDisplayCtrl));
  controls.push_back(control);
  control->Widget();
  control->SetType(PAR_VARIABLE, 0, CONTROL_STATIC);
  control->SetBaseDisplayDlg(dialog);
  control->SetVariableInfo("PV", "", "", 0, "", "", model.Model(), sdk, nullptr, 0);
  std::int32_t label = 0, value = 0, unit = 0, height = 0;
  // Neither DisplayActivation nor EnableObservers has run and no value has arrived, yet the value
  // column must already have a width.
  control->GetDimension(label, value, unit, height);
  EXPECT_GT(label, 0);
  EXPECT_GT(value, 0);
  EXPECT_GT(height, 0);
  control->SetText("a text far wider than the field the dialog granted the row so far");
  EXPECT_EQ(control->LayoutRequests(), 0);  // no layout request while inactive
}

TEST_F(StaticDisplayCtrlTest, CallsToTheDisplayDialogOnlyWhenTheRowOutgrowsItsLayout) {
  auto control = Make("TAG");
  sdk->Notify("TAG", SDKAttribute::Value, Variant("A"));
  std::int32_t label = 0, value = 0, unit = 0, height = 0;
  control->GetDimension(label, value, unit, height);
  control->SetLayout(label, value, unit);
  // The count is taken after the first layout, so requests raised while the control was being set
  // up do not matter.
  const std::int32_t before = control->LayoutRequests();
  sdk->Notify("TAG", SDKAttribute::Value, Variant("B"));
  EXPECT_EQ(control->LayoutRequests(), before);
  // Wider than the width granted above, so the row has to ask its dialog for room, and exactly
  // once.
  sdk->Notify("TAG", SDKAttribute::Value, Variant("A much longer tag than the field"));
  EXPECT_EQ(control->LayoutRequests(), before + 1);
}

TEST_F(StaticDisplayCtrlTest, Picture) {
  QWidget page;
  page.setStyleSheet("background: white");
  auto pv = Make("PV"), wp = Make("WP"), led = Make("WP", PAR_VARIABLE, CONTROL_LED), tag = Make("TAG"),
       dt = Make("DT"), sv = Make("SV"), meta = Make("model", PAR_META),
       header = Make("PV", PAR_VARIABLE, CONTROL_STATIC, true);
  // Meant for both pv and header, which are bound to the same variable; WP likewise serves wp and
  // led.
  sdk->Notify("PV", SDKAttribute::Value, Variant(21.5));
  sdk->Notify("PV", SDKAttribute::Unit, Variant("degC"));
  sdk->Notify("WP", SDKAttribute::Value, Variant(1));
  sdk->Notify("TAG", SDKAttribute::Value, Variant("TT-101"));
  // The ranges come before the value here, the reverse of the order in the observation test, and
  // the value must still be marked out of range.
  sdk->Notify("SV", SDKAttribute::Ranges, Variant(VariantArray{Variant(0.0), Variant(100.0)}));
  sdk->Notify("SV", SDKAttribute::Value, Variant(150.0));
  sdk->Notify("DT", SDKAttribute::Value, Variant(123 | (3 << 8) | (15 << 16)));
  sdk->Notify("PV", SDKAttribute::StateWithError, Variant(2));
  std::int32_t y = 4;
  for (const auto& control : {pv, sv, wp, led, tag, dt, meta, header}) {
    std::int32_t label = 0, value = 0, unit = 0, height = 0;
    control->GetDimension(label, value, unit, height);
    // A fixed label width lines up the value columns of the rows, and the minimums keep short
    // values and missing units from pulling them apart.
    control->SetLayout(120, std::max(value, 100), std::max(unit, 40));
    control->Widget()->setParent(&page);
    control->Widget()->move(4, y);
    control->Display();
    y += control->Widget()->height() + 2;
  }
  page.resize(340, y + 4);
  page.show();
  EXPECT_EQ(sv->StateCode(), CStaticDisplayCtrl::kOutOfRange);
  testing::Screenshot(page, "static-display-controls");
  // A Qt parent deletes its children, and page is destroyed when this body ends, before TearDown
  // runs. Detaching the widgets keeps them alive for the controls that still refer to them.
  for (const auto& control : controls) control->Widget()->setParent(nullptr);
}

}  // namespace
}  // namespace qv::display
