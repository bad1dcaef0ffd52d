/*
 * Checks how a dialog control turns a layout into a list of controls, using a fixture that
 * supplies the dialog, the layout and the doubles that record calls. A test runs Initialize and
 * then compares the listed ids, the calls made to the controls, the attributes enabled on the sdk
 * double or the progress messages with exact lists. Together the tests fix the rules for repeated
 * calls: the first accepted Initialize decides the content, nested ones are folded into one later
 * run, and after Disconnect nothing is created again.
 */
#include "controls/dialoghostview/tests/DialogFixture.h"

namespace qv::display::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using DisplayDlgControlTest = DialogTest;

TEST_F(DisplayDlgControlTest, CreatesAControlPerRowOnceAndLeavesPlaceholdersOut) {
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(Initialize(), S_FALSE) << "laid out only once active";
  // Headline, alpha once, the empty fields and the new column without control, no "__1".
  EXPECT_THAT(Listed(), ElementsAre("lblHead", "alpha", "", "beta", "", "", "gamma", "run"));
  // Each row with an id must have the right type and an existing control object; the three empty
  // ids are left out here.
  struct Expected {
    const char* id;
    std::int32_t controlType;
  } expected[] = {{"lblHead", CONTROL_HEADLINE},
                  {"alpha", CONTROL_EDIT},
                  {"beta", CONTROL_EDIT},
                  {"gamma", CONTROL_STATIC},
                  {"run", CONTROL_BUTTON}};
  for (const auto& e : expected) {
    EXPECT_EQ(Record(e.id).controlType, e.controlType) << e.id;
    EXPECT_NE(Record(e.id).control, nullptr) << e.id;
  }
  // Position 2 is the empty id between alpha and beta: it keeps its place in the list as a record,
  // but has no host window.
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

// The same dialog gets the refused calls and then the accepted one, so a refused call must leave
// nothing behind and must not count as the first Initialize.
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
  // Dropping the calls of the first run leaves just those of the rebuild for the checks below.
  ControlCalls().clear();
  TestLayoutModel other{"<MODULE_DEC MOD_ID=\"x\"/>", "en"};
  // Every argument differs from the first call, the layout and the status 1 included, yet the
  // rebuild must show the first layout with status 0.
  EXPECT_EQ(
      dialog->Initialize("x", "y", "z", other.Model(), nullptr, nullptr, nullptr, nullptr, nullptr, 1, DISPLAY_CUSTOM),
      S_FALSE);
  EXPECT_THAT(Listed(), ElementsAre("lblHead", "alpha", "", "beta", "", "", "gamma", "run"));
  EXPECT_THAT(ControlCalls(), Contains("alpha Disconnect")) << "the old controls go";
  EXPECT_THAT(CallsOf("alpha SetVariableInfo"), ElementsAre("alpha SetVariableInfo 0")) << "first call's status";

  ASSERT_EQ(dialog->Disconnect(), S_OK);
  EXPECT_THAT(Listed(), IsEmpty());
  EXPECT_THAT(sdk->Enabled(SDKAttribute::Validity), IsEmpty());
  EXPECT_THAT(sdk->Enabled(SDKAttribute::DDMenu), IsEmpty());
  // After Disconnect the return value is still S_FALSE, so the empty list is what shows that
  // nothing was built.
  EXPECT_EQ(Initialize(), S_FALSE);
  EXPECT_THAT(Listed(), IsEmpty());
}

TEST_F(DisplayDlgControlTest, AnInitializeWhileOneRunsIsFoldedIntoOneFurtherRun) {
  std::vector<HRESULT> nested;
  OnVariableInfo() = [&](const std::string& id) {
    // Asked twice during the first run: both asks make one further run.
    if (id != "lblHead" && id != "beta") return;
    // The limit of two stops the further run from asking again, which would request yet another
    // run each time. The nested calls return S_FALSE at once instead of building inside the
    // running build.
    if (nested.size() < 2) nested.push_back(Initialize());
  };
  Initialize();
  EXPECT_THAT(nested, ElementsAre(S_FALSE, S_FALSE));
  // One call comes from the first run and one from the folded run; a run for each ask would give
  // three.
  EXPECT_EQ(CallsOf("alpha SetVariableInfo").size(), 2u);
  EXPECT_EQ(Listed().size(), 8u);
}

TEST_F(DisplayDlgControlTest, ProgressStepsOncePerRowSkippedRowsIncluded) {
  Initialize();
  std::vector<std::string> messages;
  for (const auto& m : progress->messages)
    messages.push_back(std::to_string(m.message) + " " + std::to_string(m.wParam) + " " + std::to_string(m.lParam));
  // 655360 is 10 * 65536, the row count in the high word. Ten steps for eight listed entries: two
  // rows leave no entry but still count.
  std::vector<std::string> expected = {"1025 0 655360", "1028 1 0"};
  for (int i = 0; i < 10; ++i) expected.push_back("1029 0 0");
  expected.push_back("1026 10 0");
  EXPECT_EQ(messages, expected);
}

// The value "Disabled" is matched with its case. A width below 30 or without a number gives 30,
// leading zeros are allowed, and the ten-digit value gives the same 2147483647 as no width feature
// at all.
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
  // Each case needs a new dialog, because a later Initialize on the same one would keep the
  // layout, and so the features, of the first.
  for (const Case& c : cases) {
    TestLayoutModel featured{Layout(c.features), "en"};
    auto fresh = std::dynamic_pointer_cast<CDisplayDlgControl>(CreateObject(kDisplayDlgControlProgId));
    fresh->Initialize("mod", "menu", "disp", featured.Model(), sdk, sdk, menu, nullptr, nullptr, 0, DISPLAY_CUSTOM);
    EXPECT_EQ(fresh->DisplayConfirmation(), c.confirmation) << c.features;
    EXPECT_EQ(fresh->MaxValueWidth(), c.maxValueWidth) << c.features;
    fresh->Disconnect();
  }
}

}  // namespace
}  // namespace qv::display::test
