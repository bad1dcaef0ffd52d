// Pictures of the GUI container at its default size: offline with two tabs, online connected.

#include <QTabBar>
#include <QToolButton>

#include "Ctrl/container/GuiContainerWindow.h"
#include "Ctrl/status/ctrlDTMStatus.h"
#include "Ctrl/testing/GuiContainerFixture.h"
#include "interfaces/testing/widgets/Screenshot.h"
#include "interfaces/testing/widgets/WidgetChecks.h"

namespace qv::testing {
namespace {

// Every visible child lies inside the window.
std::vector<std::string> OutsideTheWindow(QWidget* window) {
  std::vector<std::string> outside;
  for (QWidget* child : window->findChildren<QWidget*>()) {
    // findChildren descends the whole widget tree, but geometry() is relative to a widget's own
    // parent. Without the parentWidget test, a grandchild's rectangle would be compared in the
    // wrong coordinates; a button at (0, 0) of a bar would count as lying at the window's corner.
    if (!child->isVisibleTo(window) || child->parentWidget() != window) continue;
    if (!window->rect().contains(child->geometry())) outside.push_back(child->objectName().toStdString());
  }
  return outside;
}

// Function 1 works on the offline model and opens two tabs. The picture is taken last, so that it
// shows the window in the state the checks describe.
TEST_F(GuiContainerTest, OfflineWindowAtItsDefaultSize) {
  Start(1);
  QWidget* window = container->Widget();
  window->show();
  loop->RunUntilIdle();
  EXPECT_EQ(window->size(), QSize(1015, 635));
  // The online state reaches the window as a shown object; state 0 goes with the text "Offline"
  // checked below.
  container->ShowObject(offline.Object("__KVX__DTMOnlineState", Variant(std::int32_t{0})));
  auto& w = *container->Window();
  EXPECT_TRUE(w.tabSelection->isVisible());
  EXPECT_TRUE(w.big.bar->isVisible());
  EXPECT_TRUE(w.big.setDefault->isVisible());
  EXPECT_FALSE(w.big.reconnect->isVisible());
  EXPECT_TRUE(w.big.print->isVisible());
  EXPECT_TRUE(w.status->isVisible());
  EXPECT_TRUE(w.status->DoubleHeight());
  EXPECT_EQ(w.status->text(), "Offline");
  EXPECT_EQ(w.status->x(), 45);
  EXPECT_TRUE(container->StartedViews()[0]->Visible());
  // Comparing with an empty list instead of asking empty() makes a failure print the texts or
  // object names concerned.
  EXPECT_EQ(ClippedTexts(window), std::vector<std::string>{});
  EXPECT_EQ(OutsideTheWindow(window), std::vector<std::string>{});
  Screenshot(*window, "container_offline");
}

TEST_F(GuiContainerTest, OnlineWindowBeforeAndAfterConnecting) {
  // The style is written before Start, so that the container finds it when it reads its settings;
  // style 1 gives the small bar in place of the big one.
  hive->SetDword(kDtmRegistryKey, "BottomBarStyle", 1);
  Start(64);
  QWidget* window = container->Widget();
  window->show();
  loop->RunUntilIdle();
  auto& w = *container->Window();
  EXPECT_TRUE(w.small.bar->isVisible());
  EXPECT_FALSE(w.big.bar->isVisible());
  EXPECT_TRUE(w.picOnlineState->isVisible());
  EXPECT_TRUE(w.small.reconnect->isVisible());
  EXPECT_FALSE(w.status->DoubleHeight());
  EXPECT_EQ(w.status->x(), 47);
  Screenshot(*window, "container_online_not_connected");
  // State 100 is set twice on purpose: once as the value a reader of the model finds, once as the
  // shown object that tells the container of the change.
  online.values["__KVX__DTMOnlineState"] = Variant(std::int32_t{100});
  container->ShowObject(online.Object("__KVX__DTMOnlineState", Variant(std::int32_t{100})));
  EXPECT_FALSE(w.picOnlineState->isVisible());
  EXPECT_TRUE(w.small.refresh->isVisible());
  EXPECT_EQ(w.status->text(), "Connected");
  EXPECT_EQ(w.status->StatusIcon(), csiConnected);
  EXPECT_TRUE(container->StartedViews()[0]->Visible());
  EXPECT_EQ(ClippedTexts(window), std::vector<std::string>{});
  EXPECT_EQ(OutsideTheWindow(window), std::vector<std::string>{});
  Screenshot(*window, "container_online");
}

}  // namespace
}  // namespace qv::testing
