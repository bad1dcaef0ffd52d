// The status bar: its progress fill, its busy block and its fixed height.

#include <gtest/gtest.h>

#include "Ctrl/status/DTMStatusModel.h"
#include "Ctrl/status/ctrlDTMStatus.h"
#include "interfaces/testing/widgets/OffscreenApplication.h"
#include "interfaces/testing/widgets/Screenshot.h"

namespace qv::testing {
namespace {

TEST(DTMStatusModel, FillFollowsTheValue) {
  DTMStatusModel model;
  // Single height: the bar starts at 38; an inside width of 101 needs a control 38 + 101 + 4 wide.
  const int width = 38 + 101 + 2 * DTMStatusModel::kBarBorder;
  const struct {
    double value;
    bool shown;
    int fill;
  } cases[] = {{0, false, 0}, {50, true, 51}, {100, true, 101}, {250, true, 101}, {-1, false, 0}};
  for (const auto& c : cases) {
    model.SetValue(c.value);
    const auto g = model.Layout(width);
    EXPECT_EQ(g.fillVisible, c.shown) << c.value;
    if (c.shown) {
      EXPECT_EQ(g.fillWidth, c.fill) << c.value;
    }
    // Even -1 shows no block here, because the block starts only with a call of AutoProgress.
    EXPECT_FALSE(g.blockVisible);
  }
  // 38 is the bar's left edge, so a control of that width leaves no pixel for it; in double height
  // the same limit is 2.
  EXPECT_FALSE(model.Layout(38).barVisible);
  model.SetDoubleHeight(true);
  EXPECT_FALSE(model.Layout(2).barVisible);
  EXPECT_TRUE(model.Layout(3).barVisible);
  EXPECT_EQ(model.Layout(3).height, 44);
}

TEST(DTMStatusModel, BusyBlockSweepsToAndFro) {
  DTMStatusModel model;
  model.SetValue(5);
  model.AutoProgress();
  EXPECT_LT(model.AutoPosition(), 0) << "no busy block while a determinate value shows";
  model.SetValue(-1);
  // The first call goes from -1 to 0 and on to 1, so 100 calls end at exactly 100, which still
  // counts as the way right.
  for (int i = 0; i < 100; ++i) model.AutoProgress();
  EXPECT_EQ(model.AutoPosition(), 100);
  EXPECT_EQ(model.Layout(300).blockTop, 0);
  model.AutoProgress();
  EXPECT_EQ(model.Layout(300).blockTop, -16);
  // The position is 101 here; 99 more steps reach 200, which wraps to 0.
  for (int i = 0; i < 99; ++i) model.AutoProgress();
  EXPECT_EQ(model.AutoPosition(), 0);
  model.TextChanged();
  EXPECT_FALSE(model.Layout(300).blockVisible);
  model.AutoProgress();
  EXPECT_EQ(model.AutoPosition(), 1);
}

TEST(ctrlDTMStatusWidget, KeepsItsHeightAndShowsTheState) {
  OffscreenApplication();
  ctrlDTMStatus status;
  // The fixed height wins over the requested 80.
  status.resize(300, 80);
  EXPECT_EQ(status.height(), 22);
  status.SetDoubleHeight(true);
  EXPECT_EQ(status.height(), 44);
  status.SetDoubleHeight(false);
  status.SetText("Upload");
  status.SetStatusIcon(csiConnected);
  EXPECT_EQ(status.Geometry().iconTop, -48);
  // The constructor left the value at -1, so the busy block may start.
  status.AutoProgress();
  EXPECT_TRUE(status.BlockShown());
  status.SetText("Connected");
  // The new text alone stops the block; the value is still -1.
  EXPECT_FALSE(status.BlockShown());
  EXPECT_EQ(status.text(), "Connected");
  status.SetValue(50);
  // The fill is checked before show(), which works because FillShown reads the widget's own hidden
  // flag.
  EXPECT_TRUE(status.FillShown());
  status.show();
  Screenshot(status, "status_bar");
}

}  // namespace
}  // namespace qv::testing
