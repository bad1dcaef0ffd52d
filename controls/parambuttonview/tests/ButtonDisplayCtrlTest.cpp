/*
 * Drives the button row through its public methods against a fake SDK, a recording command window
 * and a clock moved by hand. Make builds a control ready for use, and the tests then read the SDK
 * log, the window's messages or the widget itself. Most call Click and PressEnter directly, so
 * they check the control's own logic and not Qt's delivery of events. The last test lays out two
 * rows on a page and takes a picture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QPushButton>

#include <memory>
#include <string>
#include <vector>

#include "controls/common/display/tests/FakeSdk.h"
#include "controls/common/widgets/LinkLabelWidget.h"
#include "controls/common/widgets/tests/LinkLabelChecks.h"
#include "controls/framebase/testing/RecordingCommandWindow.h"
#include "controls/framebase/testing/TestLayoutModel.h"
#include "controls/parambuttonview/CButtonDisplayCtrl.h"
#include "interfaces/displaycontrols/DisplayControlTypes.h"
#include "interfaces/displaycontrols/IQXTypeConverter.h"
#include "interfaces/layoutmodel/LayoutModelTypes.h"
#include "interfaces/testing/widgets/OffscreenApplication.h"
#include "interfaces/testing/widgets/Screenshot.h"
#include "interfaces/testing/widgets/WidgetChecks.h"
#include "platform/com/CreateObject.h"
#include "platform/eventloop/ManualEventLoop.h"

namespace qv::display {
namespace {

using layout::PAR_METHODE;
using layout::PAR_MODULE;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

class ButtonDisplayCtrlTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { testing::OffscreenApplication(); }

  // The calls follow the order the control depends on. The widget comes first, so that set-up has
  // a row to fill; type and module id come before SetVariableInfo, which uses them to load the
  // parameter and to look up the link feature.
  std::shared_ptr<CButtonDisplayCtrl> Make(const std::string& varId, std::int32_t parType,
                                           const std::string& moduleId = "M") {
    auto control = std::dynamic_pointer_cast<CButtonDisplayCtrl>(CreateObject(kButtonDisplayCtrl));
    EXPECT_TRUE(control);
    control->Widget();
    control->SetType(parType, layout::TYPE_DD_BUTTON, CONTROL_BUTTON);
    control->SetModuleID(moduleId);
    control->SetCmdHandler(window);
    control->SetDDMenuID(std::make_shared<test::FakeMenu>(), "menu", 0);
    EXPECT_EQ(control->SetVariableInfo(varId, "", "", 0, "", "", model.Model(), sdk, sdk, 0), S_OK);
    control->DisplayActivation(1);
    control->EnableObservers(0);
    controls.push_back(control);
    return control;
  }

  // Releases observers and stops pending timers while the fake SDK and the loop still exist.
  void TearDown() override {
    for (auto& control : controls) control->Disconnect();
  }

  // Starting at 1300 ms leaves 700 ms to the next whole second. The loop is declared before the
  // controls and so outlives the fixture's references to them, which matters because a control's
  // destructor may stop a timer on the current loop.
  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>(1300);
  ScopedCurrentEventLoop scopedLoop{loop};
  // Only module L enables the links; M, the default in Make, isn't declared at all.
  test::TestLayoutModel model{
      "<MET_DEC MET_ID=\"calibrate\"/><FUNCTION_ID ID=\"1\"><MODULE MOD_REF=\"L\"/></FUNCTION_ID>"
      "<MODULE_DEC MOD_ID=\"L\"><FEATURES><FEATURE NAME=\"EnableHyperlinksInMethods\" VALUE=\"Enabled\"/>"
      "</FEATURES></MODULE_DEC><MODULE_DEC MOD_ID=\"modProcess\"/>",
      "en",
      "<ID NAME=\"calibrate\"><LABEL>Calibrate sensor</LABEL><TOOLTIP>Runs the two-point calibration</TOOLTIP></ID>"};
  std::shared_ptr<test::FakeSdk> sdk = test::FakeSdk::Make();
  std::shared_ptr<test::RecordingCommandWindow> window = std::make_shared<test::RecordingCommandWindow>();
  std::vector<std::shared_ptr<CButtonDisplayCtrl>> controls;
};

TEST_F(ButtonDisplayCtrlTest, ModuleRowAsksTheHostAndStartsNothing) {
  auto control = Make("modProcess", PAR_MODULE);
  control->Click();
  // WM_QX_SAVELASTACTIVEWND on focus, then WM_COMMAND WM_DISPLAYMODULE with the id text.
  EXPECT_THAT(window->messages, ElementsAre("0 0", "1225 0 modProcess"));
  EXPECT_THAT(sdk->log, Not(Contains(::testing::StartsWith("write"))));
}

TEST_F(ButtonDisplayCtrlTest, MethodRowStartsTheMethodWithTheControlAsStatus) {
  auto control = Make("calibrate", PAR_METHODE);
  control->Click();
  EXPECT_THAT(sdk->log, Contains("write calibrate Empty  with status"));
  EXPECT_THAT(sdk->log, Contains("end calibrate"));
  // Click has already ended the edit and reset the picture, yet the SDK status stays Started.
  EXPECT_EQ(control->State(), SDKWriteStatus::Started);
  EXPECT_THAT(window->messages, ElementsAre("0 0"));
  // Without a begun edit (no DD processing) nothing starts.
  sdk->log.clear();
  auto idle = Make("calibrate", PAR_METHODE);
  // Make has already set a processing object, so it is taken away again here.
  idle->Binding().SetSDKDDProcessing(nullptr);
  idle->Click();
  EXPECT_THAT(sdk->log, Not(Contains(::testing::StartsWith("write"))));
}

TEST_F(ButtonDisplayCtrlTest, EnterRunsOnceAndStaysPressedUntilTheNextWholeSecond) {
  auto control = Make("calibrate", PAR_METHODE);
  control->PressEnter();
  EXPECT_THAT(sdk->log, Contains(::testing::StartsWith("write")).Times(1));
  EXPECT_TRUE(control->Pressed());
  EXPECT_TRUE(control->Button()->isDown());
  // One millisecond short of the 700 that the timer waits.
  loop->AdvanceTime(699);  // 1999 ms
  EXPECT_TRUE(control->Button()->isDown());
  loop->AdvanceTime(1);  // 2000 ms: the next second has begun
  EXPECT_FALSE(control->Pressed());
  EXPECT_FALSE(control->Button()->isDown());
  // Still one write: the timer only releases the button and doesn't repeat the command.
  EXPECT_THAT(sdk->log, Contains(::testing::StartsWith("write")).Times(1));
  EXPECT_EQ(loop->TimerCount(), 0u);
}

TEST_F(ButtonDisplayCtrlTest, ReadOnlyHandlingDisablesTheButton) {
  auto control = Make("calibrate", PAR_METHODE);
  control->SetHandlingType(Variant(static_cast<std::int32_t>(HANDLING_READ)));
  EXPECT_FALSE(control->Button()->isEnabled());
  // These calls bypass the disabled widget, so they prove that both methods check buttonEnabled_
  // themselves.
  control->Click();
  control->PressEnter();
  EXPECT_THAT(sdk->log, Not(Contains(::testing::StartsWith("write"))));
  control->SetHandlingType(Variant(static_cast<std::int32_t>(HANDLING_READ | HANDLING_WRITE)));
  EXPECT_TRUE(control->Button()->isEnabled());
}

TEST_F(ButtonDisplayCtrlTest, FixedAnswersStatesAndOneObservation) {
  auto control = Make("calibrate", PAR_METHODE);
  EXPECT_EQ(control->SetFormat("x"), E_FAIL);
  EXPECT_EQ(control->SetLabelRef("x"), E_FAIL);
  EXPECT_THAT(sdk->log, Contains("registration 5").Times(1));
  // A second set-up of the same control finds attached_ true and registers no further observer.
  control->SetVariableInfo("calibrate", "", "", 0, "", "", model.Model(), sdk, sdk, 0);
  EXPECT_THAT(sdk->log, Contains("registration 5").Times(1));
  control->SetState(Variant(0));
  EXPECT_EQ(control->StateCode(), 4);
  control->SetState(Variant(15));
  // Make shows no state code, so the map holds just the two set here, with 0 entered as 4.
  EXPECT_THAT(control->StatePictures(), ElementsAre(::testing::Pair(4, 208), ::testing::Pair(15, 203)));
}

TEST_F(ButtonDisplayCtrlTest, LabelLinksOnlyWhereTheModuleAllowsIt) {
  auto linked = Make("calibrate", PAR_METHODE, "L");
  auto plain = Make("calibrate", PAR_METHODE, "M");
  EXPECT_EQ(linked->LabelText(), "Calibrate sensor: ");
  EXPECT_EQ(linked->ValueToolTip().Text(), "Runs the two-point calibration");
  // Both rows use the same parameter, so the module's feature alone makes the difference.
  EXPECT_EQ(plain->ValueToolTip().Text(), "");
}

TEST_F(ButtonDisplayCtrlTest, Picture) {
  QWidget page;
  auto method = Make("calibrate", PAR_METHODE);
  auto module = Make("modProcess", PAR_MODULE);
  // Code 1 gives picture 202, so the method's button has a green mark beside the module's grey
  // one.
  method->SetState(Variant(1));
  std::int32_t y = 4;
  for (const auto& control : {method, module}) {
    std::int32_t label = 0, value = 0, unit = 0, height = 0;
    control->GetDimension(label, value, unit, height);
    // If the value width is 90, each row is 235 wide and ends at 239, inside the page's 260.
    control->SetLayout(140, value, 0);
    control->Widget()->setParent(&page);
    control->Widget()->move(4, y);
    control->Display();
    y += control->Widget()->height() + 4;
  }
  page.resize(260, y + 4);
  page.show();
  testing::Screenshot(page, "button-display-controls");
  testing::ExpectNothingClipped(page);
  test::ExpectLinkLabelsWhole(page);
  EXPECT_EQ(testing::ShownTexts(page), (std::vector<std::string>{">>", ">>"})) << "both rows' buttons";
  // The page would delete its child widgets when it goes out of scope, while the controls live on
  // until the fixture ends, so the widgets are taken back first.
  for (const auto& control : controls) control->Widget()->setParent(nullptr);
}

}  // namespace
}  // namespace qv::display
