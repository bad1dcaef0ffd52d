// The GUI container's release: refused, deferred or done at once, and what the frame hears.

#include "Ctrl/common/API32Helpers.h"
#include "Ctrl/container/GuiContainerWindow.h"
#include "Ctrl/testing/GuiContainerFixture.h"
#include "platform/eventloop/MessagePump.h"

namespace qv::testing {
namespace {

// The two events of a normal closing, in order: the changed parameters first, then the closing
// with the invoke identifier. Tests compare the whole vector, so an extra, missing or swapped
// event fails them.
const std::vector<std::string> kClosed = {"OnParameterChanged|TT-301|<?xml version=\"1.0\"?><FDT/>",
                                          "OnApplicationClosed|invoke-1"};

// With nothing busy the release finishes inside PrepareToRelease: the frame is told, the DTM gets
// AXRelease, and the container drops its registration, its model and its views without a turn of
// the loop.
TEST_F(GuiContainerTest, ReleaseAtOnceReportsTheClosingAndUnbinds) {
  Start(64);
  EXPECT_TRUE(container->PrepareToRelease());
  EXPECT_EQ(dtm->Frame->Events, kClosed);
  EXPECT_EQ(dtm->Calls.back(), "AXRelease|64|invoke-1");
  EXPECT_TRUE(online.gui->Registered.empty());
  EXPECT_EQ(container->ComponentModel(), nullptr);
  EXPECT_TRUE(container->StartedViews().empty());
  // A second call still answers true but reports nothing more; the frame's count stays at 2.
  EXPECT_TRUE(container->PrepareToRelease());
  EXPECT_EQ(dtm->Frame->Events.size(), 2u);
}

// The release is refused while the model names another function as the active modal one. Here 1 is
// active and the container runs 64, so a message appears and the frame hears nothing; once the
// value is 64, the container's own function, the same call succeeds.
TEST_F(GuiContainerTest, AnotherModalFunctionMustCloseFirst) {
  Start(64);
  online.values["__KVX__ACTIVEMODALFUNCTIONID"] = Variant(std::int32_t{1});
  EXPECT_FALSE(container->PrepareToRelease());
  ASSERT_EQ(online.gui->Messages.size(), 1u);
  EXPECT_EQ(online.gui->Messages[0], "48|Warning|Please close the function \"\" first.");
  EXPECT_TRUE(dtm->Frame->Events.empty());
  online.values["__KVX__ACTIVEMODALFUNCTIONID"] = Variant(std::int32_t{64});
  EXPECT_TRUE(container->PrepareToRelease());
  EXPECT_EQ(dtm->Frame->Events, kClosed);
}

// A busy container accepts the release but puts it off. State 2 marks the start of the waiting,
// and the frame is told nothing until the waiting ends with state 1.
TEST_F(GuiContainerTest, ReleaseWhileBusyIsDeferredAndReportedOnce) {
  Start(64);
  {
    SyncWaitScope waiting;  // a synchronous transaction pumps the loop
    container->SetLockControls(true);
    EXPECT_TRUE(container->IsBusy());
    EXPECT_TRUE(container->PrepareToRelease());
    EXPECT_EQ(container->ReleaseState(), 2);
    // The state grows by one for each period of 200: after 19 periods it is 2 + 19 = 21. Two more
    // periods end the count, and the closing is reported although the controls are still locked.
    loop->AdvanceTime(200 * 19);
    EXPECT_EQ(container->ReleaseState(), 21);
    EXPECT_TRUE(dtm->Frame->Events.empty());
    loop->AdvanceTime(200 * 2);
    EXPECT_EQ(container->ReleaseState(), 1);
    EXPECT_EQ(dtm->Frame->Events, kClosed);
    container->SetLockControls(false);
  }
  // Letting go of the model is a separate step that follows when the wait is over and the lock is
  // gone. It must not send the closing events a second time.
  loop->AdvanceTime(200);
  EXPECT_EQ(container->ComponentModel(), nullptr);
  EXPECT_EQ(dtm->Frame->Events, kClosed) << "reported once";
}

TEST_F(GuiContainerTest, TerminatedModelDefersTheRelease) {
  Start(64);
  // A model without a kernel counts as terminated. PrepareToRelease still answers true, but the
  // state is 2 and the model stays bound for now.
  online.model->Kernel = nullptr;
  EXPECT_TRUE(container->PrepareToRelease());
  EXPECT_EQ(container->ReleaseState(), 2);
  EXPECT_EQ(container->ComponentModel(), online.model);
  Variant none;
  container->LifeSignal(LifeSignalKind::DatabaseBusy, none);  // a terminated model gets no notifications
  container->ShowObject(online.Object("x", Variant(1)));
  EXPECT_TRUE(TestView::Last()->Shown.empty());
  online.model->Kernel = online.kernel;
}

TEST_F(GuiContainerTest, SdkModulesMayRefuseOrAskForTime) {
  Start(1);
  // NextState is static, so it is set through the class and is shared by its modules. The value
  // decides how a module answers when asked whether it may be released.
  TestSdkModule::NextState() = 3;
  // Kept here: the released container lets go of the module.
  const auto module = std::dynamic_pointer_cast<TestSdkModule>(container->StartSDKUI("Test.SdkModule"));
  ASSERT_NE(module, nullptr);
  // Answer 1 refuses. Each PrepareToRelease asks the module once and gives up at once, so two
  // calls make two questions.
  TestSdkModule::NextState() = 1;
  EXPECT_FALSE(container->PrepareToRelease());
  EXPECT_FALSE(container->PrepareToRelease());
  EXPECT_EQ(module->Questions, 2);
  // Answer 3 asks for time. The container asks once and repeats the question five times, and the
  // loop's clock moves by 50 in all, which is 10 for each repetition. Then it releases even though
  // the module still answers 3.
  TestSdkModule::NextState() = 3;
  const auto before = loop->Now();
  EXPECT_TRUE(container->PrepareToRelease());
  EXPECT_EQ(module->Questions, 2 + 6) << "asked once and five more times";
  EXPECT_EQ(loop->Now() - before, 50);
  TestSdkModule::NextState() = 0;
}

// An SDK module starts in the container's language and follows its changes.
TEST_F(GuiContainerTest, SdkModulesAreGivenTheContainersLanguage) {
  Start(1);
  container->SetLanguageID("de");
  const auto module = std::dynamic_pointer_cast<TestSdkModule>(container->StartSDKUI("Test.SdkModule"));
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(module->Languages, std::vector<std::string>{"de"});
  container->SetLanguageID("fr");
  EXPECT_EQ(module->Languages, (std::vector<std::string>{"de", "fr"}));
}

TEST_F(GuiContainerTest, ModuleThatIsNoSdkModuleIsRemovedAgain) {
  Start(1);
  std::vector<std::string> messages;
  API32Helpers::SetMessageHandler([&](const std::string& text, bool) { messages.push_back(text); });
  // The class exists, but its object offers no SDK interface, so it is reported and taken out
  // again. The unknown class below fails earlier, with a different message; neither leaves an
  // entry in SdkViews.
  EXPECT_EQ(container->StartSDKUI("DtmCoreCtrl.ctrlStdTrend"), nullptr);
  EXPECT_EQ(container->StartSDKUI("No.Such"), nullptr);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], "Module DtmCoreCtrl.ctrlStdTrend doesn't support SDK functionality");
  EXPECT_TRUE(messages[1].ends_with("Please report this Error!"));
  EXPECT_TRUE(container->SdkViews().empty());
  API32Helpers::SetMessageHandler(nullptr);
}

TEST_F(GuiContainerTest, HidingClosesTheFunctionButKeepsTheModel) {
  Start(64);
  // The window is shown first because Qt sends a hide event only to a widget that was visible.
  // Hiding drops the views and the DTM, but it is no release: the model stays and the frame hears
  // nothing until PrepareToRelease.
  container->Window()->show();
  container->Window()->hide();
  EXPECT_TRUE(container->StartedViews().empty());
  EXPECT_FALSE(container->HasDtm());
  EXPECT_EQ(container->ComponentModel(), online.model);
  EXPECT_TRUE(dtm->Frame->Events.empty());
  EXPECT_TRUE(container->PrepareToRelease());
}

}  // namespace
}  // namespace qv::testing
