// The bottom bars: their layout and button states, and what the buttons ask of the business object.

#include <QTabBar>
#include <QToolButton>

#include "Ctrl/common/API32Helpers.h"
#include "Ctrl/container/GuiContainerLayout.h"
#include "Ctrl/container/GuiContainerWindow.h"
#include "Ctrl/testing/GuiContainerFixture.h"
#include "platform/fieldtypes/DDMenu.h"
#include "platform/fieldtypes/DDMenuItem.h"
#include "platform/fieldtypes/DDMenuItemList.h"
#include "platform/fieldtypes/DDTypeInfo.h"

namespace qv::testing {
namespace {

using namespace guicontainer;
using ::testing::_;
using ::testing::Invoke;
using ::testing::Return;

// Checks the bottom bars in two stages. Plain calculations for bar places, button states and the
// container layout get fixed numbers and need no window. After that a started container is driven
// through ShowObject and its button methods, and the tests read the window's widgets and what the
// test doubles recorded. Function 64 serves as the online case and function 1 as the offline one.
// In the big bar of width 400 the indicator starts at 311 - 124 - 2 = 185, left of the print
// button.
TEST(GuiContainerLayout, BarPlacesOfBothStyles) {
  const auto big = PlaceBar(BigBarMetrics(), 400, true, false, std::nullopt);
  EXPECT_EQ(big.helpLeft, 355);
  EXPECT_EQ(big.printLeft, 311);
  EXPECT_EQ(big.indicatorLeft, 185);
  EXPECT_EQ(big.indicatorTop, 1);
  EXPECT_EQ(big.statusLeft, 45);
  EXPECT_TRUE(big.setDefaultShown);
  const auto noPrint = PlaceBar(BigBarMetrics(), 400, false, true, 100);
  // Without a print button the indicator moves up to the help button, which gives 229 instead of
  // 185.
  EXPECT_EQ(noPrint.indicatorLeft, 355 - 124 - 2);
  EXPECT_TRUE(noPrint.refreshShown);
  EXPECT_FALSE(noPrint.reconnectShown);
  const auto small = PlaceBar(SmallBarMetrics(), 400, true, true, 1);
  EXPECT_EQ(small.indicatorTop, 3);
  EXPECT_EQ(small.statusLeft, 47);
  EXPECT_TRUE(small.reconnectShown);
}

// For an online function, state 100 swaps reconnect for refresh. States 1 and 3 enable reconnect,
// while state 0 or an unknown state shows it disabled. An offline function has neither button and
// offers set-default instead.
TEST(GuiContainerLayout, ButtonStatesByFunctionAndState) {
  const struct {
    bool online;
    std::optional<std::int32_t> state;
    bool reconnectShown, reconnectEnabled, refreshShown, refreshEnabled, setDefault;
  } cases[] = {
      {false, 0, false, false, false, false, true},  {true, 0, true, false, false, false, false},
      {true, 1, true, true, false, false, false},    {true, 3, true, true, false, false, false},
      {true, 100, false, false, true, true, false},  {true, std::nullopt, true, false, false, false, false},
  };
  for (const auto& c : cases) {
    BarStateInput in;
    in.onlineFunction = c.online;
    in.onlineState = c.state;
    const auto s = ComputeBarStates(in);
    EXPECT_EQ(s.reconnect.shown, c.reconnectShown) << c.online << c.state.value_or(-1);
    EXPECT_EQ(s.reconnect.enabled, c.reconnectEnabled) << c.state.value_or(-1);
    EXPECT_EQ(s.refresh.shown, c.refreshShown) << c.state.value_or(-1);
    EXPECT_EQ(s.refresh.enabled, c.refreshEnabled) << c.state.value_or(-1);
    // Shown and enabled are checked as one value, so a set-default button that is visible but
    // disabled counts as not offered.
    EXPECT_EQ(s.setDefault.shown && s.setDefault.enabled, c.setDefault);
  }
  BarStateInput help;
  // Help needs both the permission for private dialogs and a help file. Each of the two is tried
  // without the other.
  help.privateDialogsEnabled = true;
  EXPECT_FALSE(ComputeBarStates(help).help.enabled);
  help.externalHelpFile = true;
  EXPECT_TRUE(ComputeBarStates(help).help.enabled);
  help.privateDialogsEnabled = false;
  EXPECT_FALSE(ComputeBarStates(help).help.enabled);
  // The group gatUW covers writing changes but not a download. In the last check the first
  // argument is false, which is enough to disable the action.
  EXPECT_TRUE(ActionEnabled(true, true, gatUW, gatWriteIncremental));
  EXPECT_FALSE(ActionEnabled(true, true, gatUW, gatDownload));
  EXPECT_FALSE(ActionEnabled(false, true, gatUDW, gatUpload));
}

TEST(GuiContainerLayout, OneTabFillsTheStripTwoTabsLeaveItsRow) {
  ContainerLayoutInput in;
  in.innerWidth = 600;
  in.innerHeight = 400;
  in.tabCount = 1;
  in.tabBarHeight = 25;
  in.barHeight = 44;
  in.indicatorLeft = 400;
  in.statusStart = 45;
  auto one = LayoutContainer(in);
  // A single tab takes no row, so the views start at 0. Their height is 400 - 44 - 1 = 355, with
  // one pixel left between them and the bar.
  EXPECT_EQ(one.views, (Rect{0, 0, 600, 355}));
  EXPECT_TRUE(one.statusMoved);
  EXPECT_TRUE(one.statusDoubleHeight);
  // The status field fills the space from its start to the indicator: 400 - 45 = 355 wide, from
  // 356 down to the lower edge.
  EXPECT_EQ(one.status, (Rect{45, 356, 355, 44}));
  in.tabCount = 2;
  // With two tabs the row of 25 comes off the top, which leaves 355 - 25 = 330 for the views.
  EXPECT_EQ(LayoutContainer(in).views, (Rect{0, 25, 600, 330}));
  in.style = 0;
  in.barHeight = 0;
  const auto none = LayoutContainer(in);
  EXPECT_FALSE(none.statusShown);
  // Without a bar only the one pixel is taken off: 400 - 0 - 1 = 399.
  EXPECT_EQ(none.tabs.height, 399);
  in.style = 1;
  in.barHeight = 22;
  // The indicator starts exactly where the status field would, so no width is left. The field
  // stays shown but is not moved.
  in.indicatorLeft = 47;
  in.statusStart = 47;
  const auto cramped = LayoutContainer(in);
  EXPECT_TRUE(cramped.statusShown);
  EXPECT_FALSE(cramped.statusMoved);
  // A view that needs 700 sets the minimum width, although the container is only 600 wide inside.
  in.minClientWidth = 700;
  EXPECT_EQ(LayoutContainer(in).minWidth, 700);
}

TEST_F(GuiContainerTest, OnlineFunctionShowsItsViewOnlyWhileConnected) {
  Start(64);
  auto& w = *container->Window();
  container->Window()->resize(800, 500);
  EXPECT_FALSE(container->StartedViews()[0]->Visible());
  // The window has not been shown, so isVisible would be false for every widget in it. isVisibleTo
  // tells whether the widget would appear together with the window.
  EXPECT_TRUE(w.picOnlineState->isVisibleTo(&w));
  EXPECT_TRUE(w.big.reconnect->isEnabled());
  online.values["__KVX__DTMOnlineState"] = Variant(std::int32_t{100});
  container->ShowObject(online.Object("__KVX__DTMOnlineState", Variant(std::int32_t{100})));
  EXPECT_TRUE(container->Connected());
  EXPECT_EQ(online.gui->ObservedChanges, 1);
  EXPECT_TRUE(container->StartedViews()[0]->Visible());
  EXPECT_FALSE(w.picOnlineState->isVisibleTo(&w));
  EXPECT_TRUE(w.big.refresh->isEnabled());
  EXPECT_TRUE(TestView::Last()->Online);
  EXPECT_TRUE(w.big.upload->isEnabled());
  EXPECT_FALSE(w.big.download->isEnabled());
  EXPECT_TRUE(w.big.write->isEnabled());
  // Being enabled and being shown are separate: upload is allowed here, yet its button is hidden.
  EXPECT_FALSE(w.big.upload->isVisibleTo(&w));
  container->ShowObject(online.Object("__KVX__DTMOnlineState", Variant(std::int32_t{100})));
  // The same state announced again is not a change, so the observed set is not renewed a second
  // time.
  EXPECT_EQ(online.gui->ObservedChanges, 1);
}

TEST_F(GuiContainerTest, ButtonsAskTheBusinessObject) {
  Start(64);
  // Starting the function already left calls in the record, and the indexes below count from an
  // empty one.
  dtm->Calls.clear();
  container->Refresh();
  container->Reconnect();
  container->DoWrite();
  container->DoUpload();
  container->DoUpload();
  ASSERT_EQ(dtm->Calls.size(), 5u);
  EXPECT_TRUE(dtm->Calls[0].starts_with("InvokeFunctionRequest|INTERNAL"));
  // Refresh and reconnect go out as function requests with ids of their own, -2 and -1, instead of
  // through a download or an upload.
  EXPECT_NE(dtm->Calls[0].find(R"(func:functionId="-2")"), std::string::npos);
  EXPECT_NE(dtm->Calls[1].find(R"(func:functionId="-1")"), std::string::npos);
  EXPECT_EQ(dtm->Calls[2], "DownloadRequest|WriteChanges|FDT");
  // Two uploads in a row must not send the same request, as part of the text differs from one to
  // the next.
  EXPECT_NE(dtm->Calls[3], dtm->Calls[4]);
  EXPECT_TRUE(dtm->Calls[3].ends_with("|FDT"));

  dtm->Calls.clear();
  container->DoPrint();
  EXPECT_EQ(dtm->Calls, std::vector<std::string>{"GetDocumentation|INTERNAL" + FunctionCall(64)});
  // Printing first ends any editing in the views.
  EXPECT_EQ(online.gui->StopEditingCalls, 1);
  EXPECT_TRUE(online.gui->EvaluationErrors.empty());
  // A failing print does not throw out of DoPrint. It is reported as an evaluation error and
  // leaves a trace line with the invoke id.
  dtm->FailDocumentation = true;
  container->DoPrint();
  EXPECT_EQ(online.gui->EvaluationErrors.back(), "Error On Printing: printer offline");
  EXPECT_EQ(online.gui->Tracer->Lines.back(), "TraceText|0|FDT-Call To Container: IDtmEvents->OnPrint: invoke-1");
}

TEST_F(GuiContainerTest, HelpOpensTheFileOrSaysWhy) {
  dtm->Information->Help = "/opt/help/device.chm";
  Start(64);
  std::vector<std::string> opened, messages;
  API32Helpers::SetShellOpener([&](const std::string& file) {
    opened.push_back(file);
    return true;
  });
  API32Helpers::SetMessageHandler([&](const std::string& text, bool) { messages.push_back(text); });
  EXPECT_TRUE(container->Window()->big.help->isEnabled());
  container->OpenHelp();
  // The file is not handed to the shell, and the user gets a message with the path instead.
  EXPECT_TRUE(opened.empty());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].starts_with("Failed to open: /opt/help/device.chm"));
  dtm->PrivateDialogs = false;
  container->OpenHelp();
  // Without private dialogs OpenHelp neither opens anything nor adds a message, so the count stays
  // at 1.
  EXPECT_EQ(messages.size(), 1u);
  // Both hooks are static and capture local variables by reference, so they have to be taken out
  // before the test ends.
  API32Helpers::SetShellOpener(nullptr);
  API32Helpers::SetMessageHandler(nullptr);
}

// The upload menu of the set-default tests: a variable, a read-only one, a sub-menu, the host
// locale and one without write handling.
class SetDefaultTest : public GuiContainerTest {
protected:
  SetDefaultTest() {
    auto menu = std::make_shared<DDMenu>();
    auto items = std::make_shared<DDMenuItemList>();
    const auto add = [&](const char* name, std::int32_t kind, bool readOnly) {
      auto item = std::make_shared<DDMenuItem>();
      item->SetDefinition(DDDefinition::Create(name, kind));
      item->SetQualifier(1, readOnly);
      items->Add(item);
    };
    // Only "damping" and the host locale pass all conditions. The others each fail one: "tag" by
    // its qualifier, "sub_menu" by its kind and the last by its handling.
    add("damping", 0, false);
    add("tag", 0, true);
    add("sub_menu", 2, false);
    add("__KVX__HostLocale", 0, false);
    add("read_only_handling", 0, false);
    menu->SetItems(items);
    ON_CALL(*offline.kernel, GetMenu(_)).WillByDefault(Return(menu));
    ON_CALL(*offline.database, ReadObject(_)).WillByDefault(Invoke([](const DDDefinitionPtr& d) {
      auto v = std::make_shared<DDVariable>();
      v->SetDefinition(DDDefinition::Create(d->Name(), 0));
      auto type = std::make_shared<DDTypeInfo>();
      type->SetTypeCode(0);
      v->SetTypeInfo(type);
      // The second argument is the write handling, which is refused for this one name although its
      // menu item is not read-only.
      v->SetHandling(0, d->Name() != "read_only_handling");
      v->SetDefaultValue(Variant(2.5));
      return v->MakeObject();
    }));
    ON_CALL(*offline.database, WriteValue(_, _)).WillByDefault(Invoke([this](const DDDefinitionPtr& d, const Variant&) {
      written.push_back(d->Name());
    }));
    // The starting point is a data set without a lock, no modal function and user level 3, which
    // lets the writing happen. The refusal test changes these values one step at a time.
    offline.values["__KVX__DATASETLOCKSTATE"] = Variant(std::int16_t{0});
    offline.values["__KVX__ACTIVEMODALFUNCTIONID"] = Variant(std::int32_t{0});
    offline.values["__KVX__FDTUserLevel"] = Variant(std::int32_t{3});
  }
  std::vector<std::string> written;
};

TEST_F(SetDefaultTest, WritesTheWritableVariablesAfterConfirmation) {
  Start(1);
  container->SetDefaultValues();
  EXPECT_EQ(written, (std::vector<std::string>{"damping", "__KVX__HostLocale"}));
  ASSERT_EQ(offline.gui->Messages.size(), 1u);
  EXPECT_TRUE(offline.gui->Messages[0].starts_with("32|"));
  written.clear();
  // Any answer that declines the question must leave the variables alone. Here -2 is given, and
  // nothing is written.
  offline.gui->MessageAnswer = -2;
  container->SetDefaultValues();
  EXPECT_TRUE(written.empty());
}

TEST_F(SetDefaultTest, RefusedWhileLockedOrForAnObserver) {
  Start(1);
  offline.values["__KVX__DATASETLOCKSTATE"] = Variant(std::int16_t{2});
  // The lock belongs to function 2049, while the container runs function 1, so the request is
  // refused.
  offline.values["__KVX__ACTIVEMODALFUNCTIONID"] = Variant(std::int32_t{2049});
  container->SetDefaultValues();
  EXPECT_TRUE(written.empty());
  EXPECT_EQ(offline.gui->Messages.back(), "48|Warning|The data set is locked by another function.");
  // Its own modal lock does not stop the function.
  offline.values["__KVX__ACTIVEMODALFUNCTIONID"] = Variant(std::int32_t{1});
  // The lock state is still 2, but its function id now matches the running one. User level 0 in
  // place of 3 is what refuses the request this time.
  offline.values["__KVX__FDTUserLevel"] = Variant(std::int32_t{0});
  container->SetDefaultValues();
  EXPECT_TRUE(written.empty());
  EXPECT_EQ(offline.gui->Messages.back(), "48|Warning|User role too low to perform this operation.");
}

}  // namespace
}  // namespace qv::testing

namespace qv::testing {
namespace {

// Returns the id and the type it was given, so the test can see that both arrive unchanged.
class PrintingView : public TestObservingView, public IDDPrint {
public:
  bool DoPrint(const std::string& id, const std::string& type, Variant& result) override {
    result = Variant(id + "|" + type);
    return true;
  }
};

TEST_F(GuiContainerTest, PrintRequestGoesToTheViewOfTheMenuEntry) {
  // The class has to be registered before StartMenu, which names it by "Test.Printing".
  ClassRegistry::Instance().ReplaceClass({"Test.Printing", "", "", "", [] { return std::make_shared<PrintingView>(); }});
  Start(64);
  ASSERT_TRUE(container->StartMenu("trend_menu", "Trend", 0, "Test.Printing"));
  Variant result;
  EXPECT_TRUE(container->DoPrint("trend_menu [Test.Printing]", "BMP,640,480", result));
  EXPECT_EQ(result.ToString(), "trend_menu [Test.Printing]|BMP,640,480");
  EXPECT_FALSE(container->DoPrint("online_menu [DtmCoreCtrl.ctrlStdParam]", "BMP,640,480", result));
  // The class matches the started view but the menu does not, so the class alone does not select a
  // view.
  EXPECT_FALSE(container->DoPrint("other_menu [Test.Printing]", "BMP,640,480", result));
}

}  // namespace
}  // namespace qv::testing
