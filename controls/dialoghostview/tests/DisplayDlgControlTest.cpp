#include "controls/dialoghostview/CDisplayDlgControl.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "controls/dialoghostview/tests/DialogFakes.h"
#include "controls/frametesting/TestLayoutModel.h"
#include "interfaces/layoutmodel/LayoutModelTypes.h"
#include "interfaces/layoutmodel/QxMessages.h"
#include "interfaces/testing/widgets/OffscreenApplication.h"
#include "platform/com/CreateObject.h"
#include "platform/eventloop/ManualEventLoop.h"

namespace qv::display {
namespace {

using namespace qv::layout;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using test::ControlCalls;
using test::Dimensions;

// A display of every kind of row: a headline, variables (one repeated, one a placeholder, one of
// conditional handling, one read only), empty fields, a new column and a method button.
std::string Layout(const std::string& features = {}) {
  return R"(<FUNCTION_ID ID="1"><MODULE MOD_REF="mod"/></FUNCTION_ID><LABEL_DEC LABEL_ID="lblHead"/>
  <VAR_DEC VAR_ID="alpha"><DATATYPE SIZE_IN_BIT="32">DD_FLOAT</DATATYPE></VAR_DEC>
  <VAR_DEC VAR_ID="beta"><DATATYPE SIZE_IN_BIT="32">DD_FLOAT</DATATYPE><MODIFIER HANDLING="COND"/></VAR_DEC>
  <VAR_DEC VAR_ID="gamma"><DATATYPE SIZE_IN_BIT="8">DD_UINT8</DATATYPE><MODIFIER HANDLING="READONLY"/></VAR_DEC>
  <VAR_DEC VAR_ID="__1"><DATATYPE SIZE_IN_BIT="32">DD_FLOAT</DATATYPE></VAR_DEC>
  <MET_DEC MET_ID="run"/>
  <MODULE_DEC MOD_ID="mod" MOD_INTEGRATION="TAB">
    <NAVIGATION_AREA><MENU MENU_REF="menu" PARDIS_REF="disp"/>
      <MENU_DEC MENU_ID="menu" RWRO_COND="1">
        <VARIABLE_NAV VAR_REF="alpha" PARDIS_REF="disp"/>
        <VARIABLE_NAV VAR_REF="__1" PARDIS_REF="disp"/>
        <VARIABLE_NAV VAR_REF="beta" PARDIS_REF="disp"/>
        <VARIABLE_NAV VAR_REF="gamma" PARDIS_REF="other"/>
      </MENU_DEC>
    </NAVIGATION_AREA>
    <PARDIS_AREA>
      <PARDIS_DEC PARDIS_ID="disp" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
                  xmlns:tq="urn:quorvane:gui-layout" xsi:type="tq:custompardisdecType">
        <HEADLINE_PARDIS LABEL_REF="lblHead"/>
        <VARIABLE_PARDIS VAR_REF="alpha" CONTROLSTYLE="EDIT"/>
        <VARIABLE_PARDIS VAR_REF="alpha" CONTROLSTYLE="STATIC"/>
        <VARIABLE_PARDIS VAR_REF="__1" CONTROLSTYLE="EDIT"/>
        <EMPTYFIELD_PARDIS/>
        <VARIABLE_PARDIS VAR_REF="beta" CONTROLSTYLE="EDIT"/>
        <NEWCOLUMN_PARDIS/>
        <EMPTYFIELD_PARDIS/>
        <VARIABLE_PARDIS VAR_REF="gamma" CONTROLSTYLE="STATIC"/>
        <METHOD_PARDIS MET_REF="run" CONTROLSTYLE="BUTTON"/>
      </PARDIS_DEC>
    </PARDIS_AREA>)" +
         (features.empty() ? std::string() : "<FEATURES>" + features + "</FEATURES>") + "</MODULE_DEC>";
}

class DisplayDlgControlTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    testing::OffscreenApplication();
    test::RegisterFakes();
  }
  void SetUp() override {
    ControlCalls().clear();
    Dimensions().clear();
  }
  void TearDown() override {
    if (dialog) dialog->Disconnect();
  }

  HRESULT Initialize(std::int32_t status = 0, std::int32_t displayType = DISPLAY_CUSTOM) {
    return dialog->Initialize("mod", "menu", "disp", model.Model(), sdk, sdk, menu, command, progress, status,
                              displayType);
  }
  // Initialised, active, in a window of the size.
  void Show(int width = 600, int height = 400) {
    dialog->Widget()->resize(width, height);
    ASSERT_GE(Initialize(), 0);
    dialog->DisplayActivation(1);
  }
  std::vector<std::string> Listed() const {
    std::vector<std::string> ids;
    for (const auto& record : dialog->Controls()) ids.push_back(record ? record->variableId : "-");
    return ids;
  }
  const CDisplayControl& Record(const std::string& id) const {
    for (const auto& record : dialog->Controls())
      if (record && record->variableId == id) return *record;
    for (const auto& [key, record] : dialog->HiddenControls())
      if (key == id) return *record;
    throw std::runtime_error("no record " + id);
  }
  test::FakeDisplayCtrl& Fake(const std::string& id) const {
    return *std::dynamic_pointer_cast<test::FakeDisplayCtrl>(Record(id).control);
  }
  std::int32_t HandlingOf(const std::string& id) const { return Fake(id).handling; }
  std::vector<std::string> CallsOf(const std::string& prefix) const {
    std::vector<std::string> calls;
    for (const auto& call : ControlCalls())
      if (call.rfind(prefix, 0) == 0) calls.push_back(call);
    return calls;
  }

  ScopedCurrentEventLoop loop{std::make_shared<ManualEventLoop>()};
  test::TestLayoutModel model{Layout(), "en"};
  std::shared_ptr<test::FakeSdk> sdk = std::make_shared<test::FakeSdk>();
  std::shared_ptr<test::FakeDDMenu> menu = std::make_shared<test::FakeDDMenu>();
  std::shared_ptr<test::RecordingWindow> command = std::make_shared<test::RecordingWindow>();
  std::shared_ptr<test::RecordingWindow> progress = std::make_shared<test::RecordingWindow>();
  std::shared_ptr<CDisplayDlgControl> dialog =
      std::dynamic_pointer_cast<CDisplayDlgControl>(CreateObject(kDisplayDlgControlProgId));
};

TEST_F(DisplayDlgControlTest, CreatesAControlPerRowOnceAndLeavesPlaceholdersOut) {
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(Initialize(), S_FALSE) << "laid out only once active";
  // Headline, alpha once, the empty fields and the new column without control, no "__1".
  EXPECT_THAT(Listed(), ElementsAre("lblHead", "alpha", "", "beta", "", "", "gamma", "run"));
  struct Expected {
    const char* id;
    std::int32_t controlType;
  } expected[] = {{"lblHead", CONTROL_HEADLINE}, {"alpha", CONTROL_EDIT}, {"beta", CONTROL_EDIT},
                  {"gamma", CONTROL_STATIC},     {"run", CONTROL_BUTTON}};
  for (const auto& e : expected) {
    EXPECT_EQ(Record(e.id).controlType, e.controlType) << e.id;
    EXPECT_NE(Record(e.id).control, nullptr) << e.id;
  }
  EXPECT_EQ(dialog->Controls()[2]->controlType, CONTROL_EMPTYFIELD);
  EXPECT_EQ(dialog->Controls()[2]->hostWindow, nullptr);
  // The calls at creation, in order; not active yet.
  EXPECT_THAT(Fake("alpha").calls, ElementsAre("SetBaseDisplayDlg", "SetType 2 1 1", "SetHandlingType 3",
                                               "SetVariableInfo 0", "EnableObservers 0"));
  // Read only by the layout: writing removed.
  EXPECT_EQ(HandlingOf("gamma"), HANDLING_READ);
  // Observers: validity of every control, handling of the conditional one, the DD menu itself.
  EXPECT_THAT(sdk->Enabled(SDKAttribute::Validity), ElementsAre("lblHead", "alpha", "beta", "gamma", "run"));
  EXPECT_THAT(sdk->Enabled(6), ElementsAre("beta"));
  EXPECT_THAT(sdk->Enabled(SDKAttribute::DDMenu), ElementsAre("#menu"));
}

TEST_F(DisplayDlgControlTest, InitializeRefusesAStatusOutsideTheTwoSlots) {
  for (const std::int32_t status : {-1, 2, 7}) {
    EXPECT_EQ(Initialize(status), E_INVALIDARG) << status;
    EXPECT_THAT(Listed(), IsEmpty());
  }
  EXPECT_EQ(Initialize(1), S_FALSE);
  EXPECT_EQ(Listed().size(), 8u);
  EXPECT_THAT(sdk->Enabled(SDKAttribute::Validity), Contains("alpha"));
}

TEST_F(DisplayDlgControlTest, LaterInitializeRebuildsTheFirstDisplayAndDisconnectEndsIt) {
  Initialize();
  ControlCalls().clear();
  test::TestLayoutModel other{"<MODULE_DEC MOD_ID=\"x\"/>", "en"};
  EXPECT_EQ(dialog->Initialize("x", "y", "z", other.Model(), nullptr, nullptr, nullptr, nullptr, nullptr, 1,
                               DISPLAY_CUSTOM),
            S_FALSE);
  EXPECT_THAT(Listed(), ElementsAre("lblHead", "alpha", "", "beta", "", "", "gamma", "run"));
  EXPECT_THAT(ControlCalls(), Contains("alpha Disconnect")) << "the old controls go";
  EXPECT_THAT(CallsOf("alpha SetVariableInfo"), ElementsAre("alpha SetVariableInfo 0")) << "first call's status";

  ASSERT_EQ(dialog->Disconnect(), S_OK);
  EXPECT_THAT(Listed(), IsEmpty());
  EXPECT_THAT(sdk->Enabled(SDKAttribute::Validity), IsEmpty());
  EXPECT_THAT(sdk->Enabled(SDKAttribute::DDMenu), IsEmpty());
  EXPECT_EQ(Initialize(), S_FALSE);
  EXPECT_THAT(Listed(), IsEmpty());
}

TEST_F(DisplayDlgControlTest, ProgressStepsOncePerRowSkippedRowsIncluded) {
  Initialize();
  std::vector<std::string> messages;
  for (const auto& m : progress->messages)
    messages.push_back(std::to_string(m.message) + " " + std::to_string(m.wParam) + " " + std::to_string(m.lParam));
  std::vector<std::string> expected = {"1025 0 655360", "1028 1 0"};
  for (int i = 0; i < 10; ++i) expected.push_back("1029 0 0");
  expected.push_back("1026 10 0");
  EXPECT_EQ(messages, expected);
}

TEST_F(DisplayDlgControlTest, ModuleFeatures) {
  struct Case {
    const char* features;
    bool confirmation;
    std::int32_t maxValueWidth;
  } cases[] = {
      {R"(<FEATURE NAME="DisplayConfirmation" VALUE="Disabled"/>)", false, 2147483647},
      {R"(<FEATURE NAME="DisplayConfirmation" VALUE="disabled"/>)", true, 2147483647},
      {R"(<FEATURE NAME="DisplayMaxValueUnitWidth" VALUE="12"/>)", true, 30},
      {R"(<FEATURE NAME="DisplayMaxValueUnitWidth" VALUE="0040"/>)", true, 40},
      {R"(<FEATURE NAME="DisplayMaxValueUnitWidth" VALUE="-80"/>)", true, 30},
      {R"(<FEATURE NAME="DisplayMaxValueUnitWidth" VALUE="1234567890"/>)", true, 2147483647},
      {R"(<FEATURE NAME="DisplayMaxValueUnitWidth" VALUE="px"/>)", true, 30},
  };
  for (const Case& c : cases) {
    test::TestLayoutModel featured{Layout(c.features), "en"};
    auto fresh = std::dynamic_pointer_cast<CDisplayDlgControl>(CreateObject(kDisplayDlgControlProgId));
    fresh->Initialize("mod", "menu", "disp", featured.Model(), sdk, sdk, menu, nullptr, nullptr, 0, DISPLAY_CUSTOM);
    EXPECT_EQ(fresh->DisplayConfirmation(), c.confirmation) << c.features;
    EXPECT_EQ(fresh->MaxValueWidth(), c.maxValueWidth) << c.features;
    fresh->Disconnect();
  }
}

}  // namespace
}  // namespace qv::display
