// What the GUI container gives its views: the model one operation at a time, the control lock, the
// refresh and observed sets, and what QueryClose leaves behind.

#include <QTabBar>
#include <QToolButton>

#include <cmath>

#include "Ctrl/container/GuiContainerWindow.h"
#include "Ctrl/container/clsSyncAccess.h"
#include "Ctrl/status/ctrlDTMStatus.h"
#include "Ctrl/testing/GuiContainerFixture.h"
#include "interfaces/gui/ViewRefreshedProperty.h"

namespace qv::testing {
namespace {

// The object returned by GetComponentModel is itself the lock: the model is taken while the object
// lives and given back when its last reference goes. A caller that keeps it longer than one
// operation shuts out the others.
TEST_F(GuiContainerTest, ModelForOneOperationAtATime) {
  Start(64);
  auto first = container->GetComponentModel(false);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(container->SyncProcessLock());
  // Calls on the returned object are passed on to the model, so its worker database is the one of
  // the online model.
  EXPECT_EQ(first->DDWorkerDB(), online.database);
  // While the first object is held, a second request gets null with either argument, and the
  // attempt is written to the trace. Callers must therefore be ready for null.
  EXPECT_EQ(container->GetComponentModel(false), nullptr);
  EXPECT_EQ(container->GetComponentModel(true), nullptr);
  EXPECT_EQ(online.gui->Tracer->Lines.back(),
            "TraceText|-1|Control tried to access the Component model, while it was already locked synchronous!");
  EXPECT_TRUE(SameObject(online.gui->Active, container));
  first.reset();
  EXPECT_FALSE(container->SyncProcessLock());
  // The returned object is a temporary that dies at the end of this statement, so the next line
  // finds the lock free again.
  EXPECT_NE(container->GetComponentModel(true), nullptr);
  EXPECT_FALSE(container->SyncProcessLock());
}

TEST_F(GuiContainerTest, LockReleasedEvenWhenAForwardedCallFailed) {
  Start(64);
  // Without its kernel the model is terminated, so the forwarded DDKernel call below has nothing
  // to return.
  online.model->Kernel = nullptr;
  {
    // Initialize takes the container's lock and the destructor gives it back. The inner block ends
    // the object's life, which shows that the lock does not depend on the forwarded call having
    // succeeded.
    auto access = std::make_shared<clsSyncAccess>();
    access->Initialize(container, online.model);
    EXPECT_TRUE(container->SyncProcessLock());
    EXPECT_EQ(access->DDKernel(), nullptr);
  }
  EXPECT_FALSE(container->SyncProcessLock());
  // A terminated model is no model.
  EXPECT_EQ(container->GetComponentModel(true), nullptr);
  // The thread identifier depends on a live model too: 0 while the kernel is gone, nonzero once it
  // is back.
  EXPECT_EQ(container->ThreadId(), 0);
  online.model->Kernel = online.kernel;
  EXPECT_NE(container->ThreadId(), 0);
}

TEST_F(GuiContainerTest, RefreshWhileTheModelIsHeldRunsAgainOnRelease) {
  Start(64);
  // Start leaves a refresh waiting in the loop. It is run off first, so that it cannot be mistaken
  // for the one counted below.
  loop->RunUntilIdle();
  TestView* view = TestView::Last();
  auto held = container->GetComponentModel(true);
  // The refresh needs the model, which is held here, so it is only noted as pending.
  container->RefreshView();
  EXPECT_TRUE(container->RefreshPending());
  const int before = view->Refreshes;
  // Giving the model back runs the noted refresh at once, without the loop. One refresh follows,
  // and the pending mark is cleared.
  held.reset();
  EXPECT_FALSE(container->RefreshPending());
  EXPECT_EQ(view->Refreshes, before + 1);
}

// QueryClose asks the views and keeps the model locked, so that nothing starts on it before the
// expected close. If no close comes, the loop's next run frees the model; without that step each
// later GetComponentModel would return null.
TEST_F(GuiContainerTest, QueryCloseWithoutACloseGivesTheModelBack) {
  Start(64);
  EXPECT_TRUE(container->QueryClose());
  EXPECT_TRUE(container->SyncProcessLock());
  EXPECT_EQ(TestView::Last()->QueryCloses, 1);
  loop->RunUntilIdle();
  EXPECT_FALSE(container->SyncProcessLock());
  EXPECT_NE(container->GetComponentModel(true), nullptr);
  // With the controls locked, closing is refused.
  container->SetLockControls(true);
  EXPECT_FALSE(container->QueryClose());
}

TEST_F(GuiContainerTest, ControlLockDisablesTabsAndViews) {
  Start(1);
  auto* tabs = container->Window()->tabSelection;
  container->SetLockControls(true);
  EXPECT_FALSE(tabs->isEnabled());
  // The list of views is read anew at each call, so the view started later is included: two states
  // in the first check, three in the last. The cast reaches the test view's own record of its
  // enabled state.
  const auto enabled = [&] {
    std::vector<bool> states;
    for (const auto& view : container->StartedViews()) states.push_back(std::dynamic_pointer_cast<TestView>(view->object)->Enabled_);
    return states;
  };
  EXPECT_EQ(enabled(), std::vector<bool>(2, false));
  // A view started while locked starts disabled.
  ASSERT_TRUE(container->StartMenu("extra", "Extra", 0, ""));
  EXPECT_FALSE(TestView::Last()->Enabled_);
  container->SetLockControls(false);
  EXPECT_TRUE(tabs->isEnabled());
  EXPECT_EQ(enabled(), std::vector<bool>(3, true));
}

TEST_F(GuiContainerTest, RefreshAndObservedSetsByView) {
  // Start opens online_menu; with the two menus below there are three views. The trend view adds
  // nothing to the refresh set, while the other two each add an entry made from their menu name.
  Start(64);
  ASSERT_TRUE(container->StartMenu("trend_menu", "Trend", 0, "DtmCoreCtrl.ctrlStdTrend"));
  ASSERT_TRUE(container->StartMenu("third", "Third", 0, ""));
  auto refresh = std::make_shared<DDDataSet>();
  container->CollectRefreshData(refresh);
  EXPECT_TRUE(refresh->Contains("refresh_online_menu", 0));
  EXPECT_TRUE(refresh->Contains("refresh_third", 0));
  EXPECT_FALSE(refresh->Contains("refresh_trend_menu", 0));
  auto observed = std::make_shared<DDDataSet>();
  container->CollectObservedData(observed);
  EXPECT_FALSE(observed->Contains("observed", 0)) << "nothing observed before the device is connected";
  online.values["__KVX__DTMOnlineState"] = Variant(std::int32_t{100});
  container->ShowObject(online.Object("__KVX__DTMOnlineState", Variant(std::int32_t{100})));
  // The same set is filled again, now with online state 100: observed data is collected only once
  // the device is connected.
  container->CollectObservedData(observed);
  EXPECT_TRUE(observed->Contains("observed", 0));
  // Under the control lock the views add nothing, and the new set stays empty.
  container->SetLockControls(true);
  auto locked = std::make_shared<DDDataSet>();
  container->CollectRefreshData(locked);
  EXPECT_EQ(locked->Count(), 0);
}

// A started view knows its container from its creation on and forgets it when removed; it sets the
// active control through the container; the window is complete once every such view says so.
TEST_F(GuiContainerTest, ContainedViewsAndTheWindowsCompleteness) {
  Start(64);
  online.values["__KVX__DTMOnlineState"] = Variant(std::int32_t{100});
  container->ShowObject(online.Object("__KVX__DTMOnlineState", Variant(std::int32_t{100})));
  container->RefreshView();
  EXPECT_TRUE(container->ViewsComplete()) << "a view that cannot tell does not hold the window back";
  ASSERT_TRUE(container->StartMenu("device_menu", "Device", 0, "Test.ContainedView"));
  // dynamic_cast gives null if the view started last is of another class, which the next check
  // catches before the pointer is used.
  auto* view = dynamic_cast<TestContainedView*>(TestView::Last());
  ASSERT_TRUE(view);
  ASSERT_EQ(view->Containers.size(), 1u);
  EXPECT_TRUE(SameObject(view->Containers[0], container));
  EXPECT_EQ(view->StartMenu, "device_menu") << "the menu is set after the container is known";
  const auto asView = std::dynamic_pointer_cast<IViewContainer>(view->Containers[0]);
  ASSERT_TRUE(asView);
  asView->SetActiveCtrl(container);
  EXPECT_TRUE(SameObject(container->ActiveCtrl(), container));
  // The new view says it is not complete, and this one answer is enough to hold back the whole
  // window and the property set on it.
  EXPECT_FALSE(container->ViewsComplete());
  EXPECT_FALSE(container->Window()->property(kViewRefreshedProperty).toBool());
  // Changing the flag tells the container nothing. The property is worked out again when the
  // container next shows an object, as the following line makes it do.
  view->Complete = true;
  container->ShowObject(online.Object("primary_value", Variant(1.5)));
  EXPECT_TRUE(container->Window()->property(kViewRefreshedProperty).toBool()) << "a value shown updates the mark";
  // Forgotten is a static count that earlier tests may have raised, so the difference is checked
  // and not the number itself.
  const int forgotten = TestContainedView::Forgotten();
  container->RemoveAllMenus();
  EXPECT_EQ(TestContainedView::Forgotten(), forgotten + 1);
}

TEST_F(GuiContainerTest, StartedViewsAndTheirKeys) {
  Start(1);
  // The registered factory makes a view with a minimum size of 300 by 120, which the container
  // must take over as its smallest client area.
  ClassRegistry::Instance().ReplaceClass({"Test.Wide", "", "", "", [] {
                                            auto view = std::make_shared<TestView>();
                                            view->Minimum = QSize(300, 120);
                                            return view;
                                          }});
  ASSERT_TRUE(container->StartMenu("wide", "Wide", 3, "Test.Wide"));
  EXPECT_FALSE(TestView::Last()->Synchronous);
  EXPECT_EQ(container->MinClientWidth(), 300);
  EXPECT_EQ(container->MinClientHeight(), 120);
  // A view is known by its menu together with its class, so the same menu in another class is a
  // new view. Two tabs from Start and two from here make 4.
  ASSERT_TRUE(container->StartMenu("wide", "Wide trend", 0, "DtmCoreCtrl.ctrlStdTrend"));
  EXPECT_EQ(container->Window()->tabSelection->count(), 4);
  // Both parts of the key are given, so the trend view of the same menu stays. The minimum width
  // found earlier is kept at 300 although the view that asked for it is gone.
  container->RemoveMenu("wide", "Test.Wide");
  EXPECT_EQ(container->Window()->tabSelection->count(), 3);
  EXPECT_EQ(container->MinClientWidth(), 300);
  // A key that names nothing removes nothing.
  container->RemoveMenu("none", "");
  EXPECT_EQ(container->StartedViews().size(), 3u);
  container->RemoveAllMenus();
  EXPECT_TRUE(container->StartedViews().empty());
  EXPECT_EQ(container->Window()->tabSelection->count(), 0);
}

}  // namespace
}  // namespace qv::testing

namespace qv::testing {
namespace {

TEST_F(GuiContainerTest, SizeFromTheRegistryInPixelsAndTwips) {
  // The width is written before the container is constructed, because the constructor reads it.
  // Height is left unset and so keeps its default of 635.
  hive->SetDword(kDtmRegistryKey, "Width", 800);
  container = std::make_shared<ctrlGUIContainer>();
  // The container's own sizes are in twips, 1440 to the inch, while its widget counts pixels. At
  // 96 dots per inch a pixel is 15 twips, so a width of 800 pixels is reported as 12000.
  const double twipsPerPixel = 1440.0 / container->Widget()->logicalDpiX();
  EXPECT_EQ(container->Widget()->width(), 800);
  EXPECT_EQ(container->width(), std::lround(800 * twipsPerPixel));
  EXPECT_EQ(container->Widget()->height(), 635);
  // The way back: at 15 twips per pixel, 300 pixels are passed as 4500 and must arrive as 300.
  // Rounding avoids losing a pixel where the factor is not a whole number.
  container->SetHeight(static_cast<std::int32_t>(std::lround(300 * twipsPerPixel)));
  EXPECT_EQ(container->Widget()->height(), 300);
  float width = 0, height = 0, text = 0;
  container->GetClientAreaInfo(width, height, text);
  EXPECT_EQ(width, 800);
  EXPECT_GT(text, 0);
}

TEST_F(GuiContainerTest, HelpButtonsFollowTheHelpFileAndStyleChangesLayOutAgain) {
  Start(64);
  auto& w = *container->Window();
  // The help file drives the help buttons of both bars: a path enables them, an empty text
  // disables them.
  container->SetExternalHelpFile("/opt/manual.pdf");
  EXPECT_TRUE(w.big.help->isEnabled());
  EXPECT_EQ(container->ExternalHelpFile(), "/opt/manual.pdf");
  container->SetExternalHelpFile("");
  EXPECT_FALSE(w.small.help->isEnabled());
  container->Widget()->show();
  // Setting the style only stores it. Reading BottomBarStyle is what lays the window out, so the
  // big bar is still visible until the getter runs two lines down.
  container->SetBottomBarStyle(bbsSmall);
  EXPECT_TRUE(w.big.bar->isVisible()) << "a let alone lays nothing out";
  EXPECT_EQ(container->BottomBarStyle(), bbsSmall);
  EXPECT_TRUE(w.small.bar->isVisible());
  EXPECT_FALSE(w.big.bar->isVisible());
  container->SetBottomBarStyle(bbsNone);
  // The result is not used; the call is needed because the getter applies the new style. Without
  // it the status would still be visible.
  container->BottomBarStyle();
  EXPECT_FALSE(w.status->isVisible());
}

}  // namespace
}  // namespace qv::testing
