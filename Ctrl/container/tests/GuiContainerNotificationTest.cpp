// The GUI container as a listener: standard variables in the status bar, forwarding, the language,
// user messages and unbinding.

#include <QLabel>
#include <QTextBrowser>

#include <filesystem>
#include <fstream>
#include <QTabBar>

#include "Ctrl/container/GuiContainerWindow.h"
#include "Ctrl/status/ctrlDTMStatus.h"
#include "Ctrl/testing/GuiContainerFixture.h"

namespace qv::testing {
namespace {

// Treats the container as a listener: each test starts a function, announces objects through
// ShowObject or calls a notification method, and then reads the status bar, the window or the test
// views. TestView keeps the views that were created, with the newest last, so tests find theirs by
// counting from the end. The offline and online test models hold the values and record what the
// container does with its registration. Later tests cover the language, unbinding, user messages
// and the page shown while a function is not connected.
TEST_F(GuiContainerTest, OnlineStateShowsInTheStatusBar) {
  Start(64);
  auto* status = container->Status();
  const struct {
    std::int32_t state;
    std::string error;
    std::int32_t icon;
    std::string text;
  } cases[] = {
      {21, "", csiConnected, "21"},
      {1, "", csiNotConnected, "Not Connected"},
      {100, "", csiConnected, "Connected"},
      {100, "timeout", csiCommunicationError, "Disturbed"},
      {100, "", csiConnected, "Connected"},
  };
  // The rows build on each other in one container. The last row repeats the third to show that an
  // empty error text takes "Disturbed" back to "Connected".
  for (const auto& c : cases) {
    online.values["__KVX__DTMOnlineState"] = Variant(c.state);
    // The error goes out before the state, so the check sees the status after both. State 21 has
    // no text of its own and appears as its number.
    container->ShowObject(online.Object("__KVX__LastCommunicationError", Variant(c.error)));
    container->ShowObject(online.Object("__KVX__DTMOnlineState", Variant(c.state)));
    EXPECT_EQ(status->StatusIcon(), c.icon) << c.state << c.error;
    EXPECT_EQ(status->text(), c.text) << c.state << c.error;
  }
  // A communication status of -3 marks the communication; 0 shows the online state again.
  container->ShowObject(online.Object("__KVX__LASTCOMMUNICATIONSTATUS", Variant(std::int32_t{-3})));
  EXPECT_EQ(status->StatusIcon(), csiCommunicationError);
  container->ShowObject(online.Object("__KVX__LASTCOMMUNICATIONSTATUS", Variant(std::int32_t{0})));
  EXPECT_EQ(status->StatusIcon(), csiConnected);
  EXPECT_EQ(TestView::Last()->Shown.back(), "__KVX__LASTCOMMUNICATIONSTATUS");
  // Two communication statuses were announced, yet the object before the last one is the online
  // state. The view therefore does not see the two directly after each other.
  EXPECT_EQ(TestView::Last()->Shown.end()[-2], "__KVX__DTMOnlineState");
}

TEST_F(GuiContainerTest, OfflineStateTextAndProgressTitle) {
  Start(1);
  auto* status = container->Status();
  container->ShowObject(offline.Object("__KVX__DTMOnlineState", Variant(std::int32_t{0})));
  EXPECT_EQ(status->text(), "Offline");
  // The title carries its translations in one string. The part before the first bar is shown,
  // since no other language has been set.
  container->ShowObject(offline.Object("__KVX__ProgressTitle", Variant("Upload|de|Hochladen")));
  EXPECT_EQ(status->text(), "Upload");
  Variant none;
  container->LifeSignal(LifeSignalKind::TransactionEnded, none);
  // A position of 0 or more means that the automatic progress is running. It starts with the life
  // signal while a title is set, and the empty title below ends it and brings the state text back.
  EXPECT_GE(status->Model().AutoPosition(), 0);
  container->ShowObject(offline.Object("__KVX__ProgressTitle", Variant("")));
  EXPECT_EQ(status->text(), "Offline");
  EXPECT_LT(status->Model().AutoPosition(), 0);
  container->ShowObject(offline.Object("__KVX__ProgressValue", Variant(42.0)));
  EXPECT_EQ(status->Value(), 42.0);
}

TEST_F(GuiContainerTest, StatisticsToolTip) {
  Start(64);
  auto* indicator = container->Window()->small.indicator;
  EXPECT_EQ(indicator->toolTip(), "");
  container->ToggleStatistics();
  // Before any measurement both values read "none". Later they are shown with the decimals they
  // need, so 7.0 keeps one and 12.25 keeps two.
  EXPECT_EQ(indicator->toolTip(), "Last: none, Average: none");
  container->ShowObject(online.Object("__KVX__STAT_LAST_TRANS_DURATION", Variant(7.0)));
  container->ShowObject(online.Object("__KVX__STAT_TRANS_DURATION_AVERAGE", Variant(12.25)));
  EXPECT_EQ(indicator->toolTip(), "Last: 7.0 ms, Average: 12.25 ms");
  container->ToggleStatistics();
  // Switching off clears the tool tip, although both measurements have arrived by then.
  EXPECT_EQ(indicator->toolTip(), "");
}

TEST_F(GuiContainerTest, ForwardingAndTheErrorHandlerSetting) {
  Start(1);
  // Function 1 starts two views here, the connection menu and the parameter menu. The second to
  // last entry is therefore the first view of this container.
  auto* first = TestView::Views()[TestView::Views().size() - 2];
  auto* second = TestView::Last();
  first->FailShow = true;
  container->ShowObject(offline.Object("temperature", Variant(1.0)));
  // With the error handler on, the failure of the first view does not keep the object from the
  // second.
  EXPECT_EQ(second->Shown.back(), "temperature");
  // Both visible views answer: the later one wins; a hidden view is not asked.
  first->Answer = Variant(1.0);
  second->Answer = Variant(2.0);
  container->StartedViews()[0]->SetVisible(true);
  container->StartedViews()[1]->SetVisible(true);
  EXPECT_EQ(container->GetObjectValue(nullptr).ToDouble(), 2.0);
  container->StartedViews()[1]->SetVisible(false);
  EXPECT_EQ(container->GetObjectValue(nullptr).ToDouble(), 1.0);
  container->StartedViews()[0]->SetVisible(false);
  // With no visible view left to ask, the result is Null and not the last answer.
  EXPECT_TRUE(container->GetObjectValue(nullptr).IsNull());
  EXPECT_THROW(container->EvaluationError("x"), ComError);
  container->PrepareToRelease();

  // The setting is written before the second start. With the handler off, the same failing view
  // makes ShowObject throw.
  hive->SetDword(kDtmRegistryKey, "UseErrorHandler", 0);
  Start(1);
  TestView::Views()[TestView::Views().size() - 2]->FailShow = true;
  EXPECT_THROW(container->ShowObject(offline.Object("temperature", Variant(1.0))), ComError);
}

TEST_F(GuiContainerTest, LanguageChangeRecaptionsWithoutTheBusinessObject) {
  Start(1);
  container->SetLanguageID("de");
  EXPECT_EQ(container->LanguageID(), "de");
  // The tab titles follow the new language without the function being started again. The two tabs
  // are the connection menu and the offline parameters.
  EXPECT_EQ(container->Window()->tabSelection->tabText(0).toStdString(), "Kommunikation");
  EXPECT_EQ(container->Window()->tabSelection->tabText(1).toStdString(), "Offline-Parameter");
  EXPECT_EQ(TestView::Last()->Language, "de");
  EXPECT_GE(TestView::Last()->RefreshAll, 1);
  // Nothing of the business object is asked for it.
  EXPECT_EQ(dtm->Calls.size(), 1u);
}

TEST_F(GuiContainerTest, UnbindingAfterAnErrorTakesOnlyThisContainerOff) {
  Start(64);
  auto other = std::make_shared<TestView>();
  online.gui->RegisterCtrl(other);
  // The first attempt to unregister fails. The container must still come off the list, but without
  // dropping every registered control, since the other view has to stay.
  online.gui->UnregisterFailures = 1;
  EXPECT_TRUE(container->PrepareToRelease());
  EXPECT_FALSE(online.gui->DroppedAll);
  ASSERT_EQ(online.gui->Registered.size(), 1u);
  EXPECT_TRUE(SameObject(online.gui->Registered[0], other));
  EXPECT_GE(online.gui->ObservedChanges, 1);
}

// Stands in for the message window. It runs the given function inside CreateMsgBox, that is while
// the message counts as open, and then reports Confirmed in any case.
class ScriptedMessage : public IContainerMessageForm {
public:
  explicit ScriptedMessage(std::function<void()> during) : during_(std::move(during)) {}
  void CreateMsgBox(std::int32_t, const std::string&, const std::string&, const std::string&, std::int32_t,
                    const DDVariablePtr&) override {
    if (during_) during_();
  }
  UserMessageAnswer::Answer MsgBoxResult() override { return UserMessageAnswer::Confirmed; }
  void Unload() override {}

private:
  std::function<void()> during_;
};

TEST_F(GuiContainerTest, UserMessagesAnsweredOrClosedFromOutside) {
  Start(64);
  ctrlGUIContainer::SetMessageFormFactory([](QWidget*) { return std::make_unique<ScriptedMessage>(nullptr); });
  std::int32_t id = -1;
  EXPECT_EQ(container->ShowUserMessage(id, MessageKind::Information, "Info", "Done", "", -1, nullptr), 0);
  ctrlGUIContainer::SetMessageFormFactory([this](QWidget*) {
    return std::make_unique<ScriptedMessage>([this] {
      // Closes the message from outside while it is still open. The form would answer Confirmed,
      // but the result is -2 instead of 0.
      container->HideUserMessage(-1);
    });
  });
  EXPECT_EQ(container->ShowUserMessage(id, MessageKind::Information, "Info", "Done", "", -1, nullptr), -2);
  // The factory is static and its function captures this test object, so it must not outlive the
  // test.
  ctrlGUIContainer::SetMessageFormFactory(nullptr);
}

}  // namespace
}  // namespace qv::testing

namespace qv::testing {
namespace {

TEST_F(GuiContainerTest, OnlineStatePageBesideTheModelInTheLanguage) {
  // The process id in the name keeps test runs at the same time out of each other's folder.
  const auto folder = std::filesystem::temp_directory_path() / ("gc_page_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "TxDevDesc");
  // The temporary stream is closed at the end of this statement, so the page is complete on disk
  // before the container starts.
  std::ofstream(folder / "TxDevDesc" / "OnlineStatus_EN.html") << "<html><body><h1>Not connected</h1></body></html>";
  dtm->Information->Path = folder.string();
  Start(64);
  // Only an English page exists, so with the language set to German the English one still has to
  // appear instead of the picture.
  container->SetLanguageID("de");
  auto& w = *container->Window();
  // The widget is really shown here, which is why isVisible can be used below.
  container->Widget()->show();
  EXPECT_TRUE(w.picOnlineState->isVisible());
  EXPECT_TRUE(w.wbOnlineState->isVisibleTo(&w));
  EXPECT_FALSE(w.imgOnline->isVisibleTo(&w));
  EXPECT_TRUE(w.wbOnlineState->toPlainText().contains("Not connected"));
  online.values["__KVX__DTMOnlineState"] = Variant(std::int32_t{100});
  container->ShowObject(online.Object("__KVX__DTMOnlineState", Variant(std::int32_t{100})));
  EXPECT_FALSE(w.picOnlineState->isVisible());
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace qv::testing
