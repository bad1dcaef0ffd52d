/*
 * Drives the observe view through its public interface, with a menu and variables from a test
 * model and a container that hands that model out. A test fills a menu, names it as the start
 * menu, refreshes, and then reads bars, observed set, completeness or scroll position back from
 * the view. Tests that measure geometry also show the window and pump the event loop until it is
 * idle, because bar positions mean nothing before the layout has settled. The rounding of the
 * scroll maximum is checked on its own, without a view.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QToolButton>

#include <optional>

#include "Ctrl/bar/BarGraph.h"
#include "Ctrl/bar/Scale.h"
#include "Ctrl/common/StdCodeCtlCompat.h"
#include "Ctrl/observe/BarHolder.h"
#include "Ctrl/observe/ConfigDialog.h"
#include "Ctrl/observe/ctrlObserve.h"
#include "Ctrl/testing/ViewTestModel.h"
#include "interfaces/testing/ViewGuiContainer.h"
#include "interfaces/testing/widgets/OffscreenApplication.h"
#include "interfaces/testing/widgets/Screenshot.h"
#include "platform/eventloop/PumpUntilIdle.h"
#include "platform/fieldtypes/DDDataSet.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {
namespace {

// The view lays itself out in a few passes of the loop; one that never settles fails here, a minute
// on, far above what a sanitized run on a loaded machine takes.
constexpr int kSettleTimeoutMs = 60000;

class ObserveViewTest : public ::testing::Test {
protected:
  // The members are built before this body runs, so the view already exists when the application
  // is requested. Qt allows no widget before its application, so constructing a view must not
  // create one. The seven sensors are one more than the bar colours, which lets a test see the
  // colours start again.
  ObserveViewTest() {
    testing::OffscreenApplication();
    for (const char* name : {"s1", "s2", "s3", "s4", "s5", "s6", "s7"}) {
      m.AddVariable(name, DDTypeCode::Float, Variant(23.5), std::string("Sensor ") + name + "|de|Fühler");
      m.Var(name)->SetValidity(true);
      m.Var(name)->SetUnit("degC");
    }
    m.AddVariable("tag", DDTypeCode::Enumerated, Variant(3));
    m.AddVariable("__KVX__ProgressTitle", DDTypeCode::Ascii, Variant(""));
    container->model = m.model;
    view->SetContainer(container);
  }
  // Reads the bars in order of creation, so comparing the result checks order as well as
  // membership.
  std::vector<std::string> Indexes() {
    std::vector<std::string> names;
    for (auto* bar : view->Bars()) names.push_back(bar->Index());
    return names;
  }

  // Declared in order of dependence and destroyed in reverse: the view goes first, the model last.
  // The view keeps only a weak pointer to its container, so the fixture has to hold the container
  // for as long as the test runs.
  testing::ViewTestModel m;
  std::shared_ptr<testing::ViewGuiContainer> container = std::make_shared<testing::ViewGuiContainer>();
  std::shared_ptr<ctrlObserve> view = std::make_shared<ctrlObserve>();
};

// Ten menu entries give eight bars: "sub:2" gets none and the second "s2:0" adds nothing.
TEST_F(ObserveViewTest, FirstFillingGivesEveryVariableABarInColourOrder) {
  m.AddMenu("obs", {"s1:0", "sub:2", "tag:0", "s2:0", "s2:0", "s3:0", "s4:0", "s5:0", "s6:0", "s7:0"});
  view->SetStartMenu("obs");
  view->RefreshAllData();
  // Any type on the first filling; a variable named twice has one bar.
  EXPECT_EQ(Indexes(), (std::vector<std::string>{"s1", "tag", "s2", "s3", "s4", "s5", "s6", "s7"}));
  EXPECT_EQ(view->Bars()[0]->Graph().BarColor(), QColor(255, 0, 0));
  // Six colours repeat: the sixth bar is blue and the seventh is red again, like the first.
  EXPECT_EQ(view->Bars()[5]->Graph().BarColor(), QColor(0, 0, 255));
  EXPECT_EQ(view->Bars()[6]->Graph().BarColor(), QColor(255, 0, 0));
  // Filling eight bars announces the changed observed set once, not once per bar.
  EXPECT_EQ(m.gui->observedChanges, 1);
  // The range from the first value, the caption with the unit.
  double min = 0, max = 0;
  // The first value, 23.5, leads to a range of 0 to 100.
  view->Bars()[0]->Graph().GetRange(min, max);
  EXPECT_DOUBLE_EQ(max, 100);
  EXPECT_EQ(view->Bars()[0]->Caption(), "Sensor s1");
  EXPECT_EQ(view->Bars()[0]->Graph().ScaleWidget().Caption(), "Sensor s1 [degC]");
}

// After the first filling the rule for new bars is stricter: the Ascii t9 and the Enumerated e1
// get none, although an Enumerated variable does get one on the first filling.
TEST_F(ObserveViewTest, LaterRefreshesAddNumericEntriesAndDropVanishedOnes) {
  m.AddMenu("obs", {"s1:0", "s2:0"});
  view->SetStartMenu("obs");
  view->RefreshAllData();
  m.AddVariable("t9", DDTypeCode::Ascii, Variant("x"));
  m.AddVariable("i1", DDTypeCode::Integer, Variant(std::int32_t(-4)));
  m.AddVariable("u1", DDTypeCode::Unsigned, Variant(std::int32_t(4)));
  m.AddVariable("d1", DDTypeCode::Double, Variant(4.5));
  m.AddVariable("e1", DDTypeCode::Enumerated, Variant(std::int32_t(1)));
  // The same menu name again, now without s1. Its bar goes, s2 keeps its place at the front, and
  // the new numeric entries follow in menu order.
  m.AddMenu("obs", {"s2:0", "s3:0", "t9:0", "i1:0", "u1:0", "d1:0", "e1:0"});
  view->RefreshAllData();
  EXPECT_EQ(Indexes(), (std::vector<std::string>{"s2", "s3", "i1", "u1", "d1"}));
}

// Follows a value into its bar, then checks the notifications a bar must ignore and the set the
// view reports as observed.
TEST_F(ObserveViewTest, NotificationsAndObservedSet) {
  m.AddMenu("obs", {"s1:0", "s2:0"});
  view->SetStartMenu("obs");
  view->RefreshAllData();
  auto newer = m.Var("s1")->Copy();
  newer->SetValue(Variant(42.0));
  view->ShowObject(newer->MakeObject());
  EXPECT_DOUBLE_EQ(view->Bar("s1")->Graph().Value(), 42);
  // Not available, to be written, or while locked: the bar stays.
  for (int c = 0; c < 3; ++c) {
    auto v = m.Var("s1")->Copy();
    v->SetValue(Variant(7.0));
    if (c == 0) v->SetAvailable(false);
    if (c == 1) v->SetToBeWritten(true);
    // Locked in the third pass only, so the first two notifications are turned away for their own
    // flags and not for the lock.
    view->SetLockUpdate(c == 2);
    view->ShowObject(v->MakeObject());
  }
  view->SetLockUpdate(false);
  EXPECT_DOUBLE_EQ(view->Bar("s1")->Graph().Value(), 42);
  // A hidden bar is still a bar but is no longer observed, so one variable remains in the set.
  // Items count from 1.
  view->Bar("s2")->SetBarVisible(false);
  auto set = std::make_shared<DDDataSet>();
  view->CollectObservedData(set);
  ASSERT_EQ(set->Count(), 1);
  EXPECT_EQ(set->Item(1)->Name(), "s1");
}

// A bar whose read failed has its answer, the error: the window does not wait for its value.
TEST_F(ObserveViewTest, ABarWhoseReadFailedDoesNotHoldTheWindowBack) {
  m.AddMenu("obs", {"s1:0"});
  // An unavailable variable leaves its bar without a value after the refresh, which is the state
  // the window would otherwise wait on.
  m.Var("s1")->SetAvailable(false);
  view->SetStartMenu("obs");
  view->RefreshAllData();
  EXPECT_FALSE(view->ViewComplete()) << "the bar waits for its value";
  auto failed = m.Var("s1")->Copy();
  failed->SetErrorCode(0x100000);
  failed->SetErrorText("Not enough bytes received!");
  view->ShowObject(failed->MakeObject());
  EXPECT_TRUE(view->ViewComplete());
}

// With the model refused, a refresh must add no bar and leave no update lock behind. The view also
// stays incomplete: having no bars at all does not count as every bar having its value.
TEST_F(ObserveViewTest, WithoutComponentModelNothingChanges) {
  m.AddMenu("obs", {"s1:0"});
  view->SetStartMenu("obs");
  container->refuse = true;
  view->RefreshAllData();
  EXPECT_TRUE(view->Bars().empty());
  EXPECT_FALSE(view->LockUpdate());
  EXPECT_FALSE(view->ViewComplete());
}

TEST_F(ObserveViewTest, ConfigureVariablesEditsRangeVisibilityAndColour) {
  m.AddMenu("obs", {"s1:0", "s2:0", "s3:0"});
  m.Var("s3")->SetValidity(false);  // no tab
  view->SetStartMenu("obs");
  view->Widget();
  view->RefreshAllData();
  EXPECT_TRUE(view->Widget()->findChild<QToolButton*>("btConfig")->isVisibleTo(view->Widget()));
  // Taken after the filling, so the comparison at the end counts only what the configuration
  // causes.
  const int changes = m.gui->observedChanges;
  bool lockedMeanwhile = false;
  view->SetConfigDialog([&](ConfigDialog& dialog) {
    lockedMeanwhile = view->LockUpdate();
    // A failed ASSERT leaves just this lambda; the checks after Configure still run.
    ASSERT_EQ(dialog.Tabs()->count(), 2);
    EXPECT_EQ(dialog.Tabs()->tabText(0), "Sensor s1");
    EXPECT_EQ(dialog.Minimum()->text(), "0");
    EXPECT_EQ(dialog.Maximum()->text(), "100");
    dialog.Maximum()->setText("abc");
    // Edits of a tab survive a change of tab.
    dialog.Minimum()->setText("10");
    dialog.Maximum()->setText("abc");  // no number: the old limit stays
    // Switching to the second tab must store the first tab's edits; visibility and colour are then
    // changed for s2.
    dialog.Tabs()->setCurrentIndex(1);
    dialog.Visible()->setChecked(false);
    dialog.chooseColor = [](const QColor&) { return std::optional<QColor>(QColor(0, 128, 0)); };
    dialog.PickColor();
    dialog.Tabs()->setCurrentIndex(0);
    EXPECT_EQ(dialog.Minimum()->text(), "10");
    // The default range of a value of 23.5 is 0 ... 100.
    dialog.ResetMinimum();
    EXPECT_EQ(dialog.Minimum()->text(), "0");
    // The maximum offered is the default scale's, not the full range's.
    dialog.Maximum()->setText("55");
    dialog.ResetMaximum();
    EXPECT_EQ(dialog.Maximum()->text(), "100");
    dialog.Minimum()->setText("20");
    dialog.Apply();
    // Cancel after Apply keeps what Apply wrote; a cancelled colour choice keeps the colour.
    dialog.chooseColor = [](const QColor&) { return std::optional<QColor>(); };
    dialog.PickColor();
    EXPECT_EQ(dialog.ShownColor(), view->Bar("s1")->Graph().BarColor());
    dialog.show();
    testing::Screenshot(dialog, "configure-variables");
    // Closing by reject must not undo the Apply before it: s1 ends with 20 to 100, and s2 stays
    // hidden and green.
    dialog.reject();
  });
  view->Configure();
  EXPECT_TRUE(lockedMeanwhile);
  EXPECT_FALSE(view->LockUpdate());
  double min = 0, max = 0;
  view->Bar("s1")->Graph().GetRange(min, max);
  EXPECT_DOUBLE_EQ(min, 20);
  EXPECT_DOUBLE_EQ(max, 100);
  EXPECT_FALSE(view->Bar("s2")->BarVisible());
  EXPECT_EQ(view->Bar("s2")->Graph().BarColor(), QColor(0, 128, 0));
  // One announcement for the whole dialog, however many edits were applied.
  EXPECT_EQ(m.gui->observedChanges, changes + 1);
}

// The first four cases give 0.70, 1.5, 2.5 and 3.5 before rounding, hence 1, 2, 2 and 4. Plain
// rounding up of halves would turn the third into 3. A row height of 0 must not divide by zero:
// the expected 200 is what a height of 1 gives, 200.5 rounded to even.
TEST(ObserveScrollTest, TheMaximumIsTheNearestWholeNumberOfRowsHalvesToEven) {
  struct Case {
    int content, inner, row, maximum;
  };
  for (const Case c : {Case{71, 61, 51, 1}, Case{112, 61, 51, 2}, Case{163, 61, 51, 2}, Case{214, 61, 51, 4},
                       Case{62, 61, 1, 2}, Case{300, 100, 0, 200}}) {
    EXPECT_EQ(RowScrollMaximum(c.content, c.inner, c.row), c.maximum) << c.content << " " << c.inner << " " << c.row;
  }
}

TEST_F(ObserveViewTest, ScrollsABarPerStepAndEndsWithTheLastBarOnTheBottom) {
  m.AddMenu("obs", {"s1:0", "s2:0", "s3:0"});
  view->SetStartMenu("obs");
  QWidget* window = view->Widget();
  window->resize(420, 900);
  window->show();
  view->RefreshAllData();
  ASSERT_TRUE(PumpUntilIdle(kSettleTimeoutMs));
  QScrollBar* scroll = view->VScroll();
  EXPECT_FALSE(scroll->isVisible());
  const auto top = [&](int bar) { return view->Bars()[static_cast<std::size_t>(bar)]->mapTo(window, QPoint()).y(); };
  const int row = view->Bars()[0]->height();
  // Taller than 20 pixels, so the ten missing pixels below are less than half a row and the
  // maximum comes out as 1.
  ASSERT_GT(row, 20);
  const int content = top(2) + view->Bars()[2]->height() + 1;
  // Each bar takes its height plus one pixel.
  EXPECT_EQ(content, 3 * (row + 1));

  // Ten pixels more than fit: one step, which shows the last bar on the bottom edge.
  window->resize(420, content - 10);
  ASSERT_TRUE(PumpUntilIdle(kSettleTimeoutMs));
  EXPECT_TRUE(scroll->isVisible());
  EXPECT_EQ(scroll->maximum(), 1);
  EXPECT_EQ(top(0), 0);
  view->HandleMouseWheel(-120);
  EXPECT_EQ(scroll->value(), 1);
  // The last step is cut short: the bars move by the ten hidden pixels, not by a full row, and a
  // further turn down changes nothing.
  EXPECT_EQ(top(0), -10);
  view->HandleMouseWheel(-120);
  EXPECT_EQ(scroll->value(), 1);
  view->HandleMouseWheel(120);
  EXPECT_EQ(top(0), 0);

  // Room for one bar: a step moves the bars by a bar's height.
  window->resize(420, row + 30);
  ASSERT_TRUE(PumpUntilIdle(kSettleTimeoutMs));
  EXPECT_EQ(scroll->maximum(), RowScrollMaximum(content, row + 30, row));
  view->HandleMouseWheel(-120);
  EXPECT_EQ(top(0), -row);
  // The step is the bar's height without the one-pixel gap, so the second bar stops at 1 and not
  // at 0.
  EXPECT_EQ(top(1), 1);
}

TEST_F(ObserveViewTest, Picture) {
  m.AddMenu("obs", {"s1:0", "s2:0", "s3:0"});
  view->SetStartMenu("obs");
  QWidget* window = view->Widget();
  window->resize(420, 260);
  window->show();
  view->RefreshAllData();
  // Checked before the loop is pumped: the refresh itself has to deliver the values.
  EXPECT_TRUE(view->ViewComplete());
  ASSERT_TRUE(PumpUntilIdle(kSettleTimeoutMs));
  EXPECT_GT(view->Bars()[0]->Graph().height(), 60);  // laid out from the view's width
  testing::Screenshot(*window, "observe");
}

}  // namespace
}  // namespace qv
