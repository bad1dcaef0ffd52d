/*
 * Checks where the dialog places its controls and how it scrolls them. The column and unit width
 * tests create a fresh dialog per case and compare rectangles or logged SetLayout calls with
 * worked-out numbers. The scroll position and key mappings are tested as plain functions, without
 * a window. The remaining tests use the fixture's dialog to tie these together: sizes are set
 * first, then the dialog is initialised and activated, since nothing is laid out before
 * activation.
 */
#include "controls/dialoghostview/DialogScrolling.h"
#include "controls/dialoghostview/tests/DialogFixture.h"

#include <QApplication>
#include <QKeyEvent>

#include "interfaces/testing/widgets/Screenshot.h"

namespace qv::display::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

using DialogLayoutTest = DialogTest;

void PressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  // sendEvent delivers the event before it returns and does not take ownership, so the event can
  // live on the stack and the caller can check the effect at once.
  QKeyEvent event(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(widget, &event);
}

// The rows are: headline, alpha, empty field, beta, new column, empty field, gamma, run.
TEST_F(DialogLayoutTest, ColumnsOfEqualLabelAndValueWidths) {
  struct Case {
    const char* title;
    std::map<std::string, Dimension> dimensions;
    std::vector<ControlRect> rects;  // lblHead, alpha, beta, gamma, run
    std::int32_t contentWidth, contentHeight;
  };
  // In the first case the column starts at (5, 10) and rows are 20 high: alpha is at 30, the empty
  // field adds 10, so beta is at 60 and the content ends at 60 + 20 = 80. The column ends at 191,
  // so the next one starts at 211. In the third case the row height is 40: alpha is at 10 + 40 =
  // 50, beta at 50 + 40 + 10 = 100, and the content ends at 140 although beta itself ends at 120.
  const Case cases[] = {
      {"equal rows; a new column starts at the widest item plus 20; no gap at its top",
       {},
       {{5, 10, 191, 30}, {5, 30, 191, 50}, {5, 60, 191, 80}, {211, 10, 397, 30}, {211, 30, 397, 50}},
       397,
       80},
      {"a headline measured first widens label and value by half of its excess each",
       {{"lblHead", {300, 0, 0, 20}}},
       {{5, 10, 325, 30}, {5, 30, 325, 50}, {5, 60, 325, 80}, {345, 10, 665, 30}, {345, 30, 665, 50}},
       665,
       80},
      {"every row advances by the tallest aligned height",
       {{"alpha", {60, 80, 0, 40}}},
       {{5, 10, 191, 30}, {5, 50, 191, 90}, {5, 100, 191, 120}, {211, 10, 397, 30}, {211, 50, 397, 70}},
       397,
       140},
      {"a unit widens the value column by itself and the gap",
       {{"beta", {60, 80, 20, 20}}},
       {{5, 10, 216, 30}, {5, 30, 216, 50}, {5, 60, 216, 80}, {236, 10, 447, 30}, {236, 30, 447, 50}},
       447,
       80},
      {"a control measuring zero takes no room",
       {{"alpha", {0, 0, 0, 0}}},
       {{5, 10, 191, 30}, {5, 30, 191, 30}, {5, 40, 191, 60}, {211, 10, 397, 30}, {211, 30, 397, 50}},
       397,
       60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // Must be set before Initialize and activation, because the layout is built from the
    // dimensions the fakes report.
    Dimensions() = c.dimensions;
    auto fresh = std::dynamic_pointer_cast<CDisplayDlgControl>(CreateObject(kDisplayDlgControlProgId));
    fresh->Widget()->resize(1000, 600);
    fresh->Initialize("mod", "menu", "disp", model.Model(), sdk, sdk, menu, nullptr, nullptr, 0, DISPLAY_CUSTOM);
    fresh->DisplayActivation(1);
    std::vector<ControlRect> rects;
    // Empty fields and the column break also have records but no control; skipping them leaves the
    // five rectangles in the order the cases list them.
    for (const auto& record : fresh->Controls())
      if (record->control) rects.push_back(record->rect);
    EXPECT_EQ(rects, c.rects);
    EXPECT_EQ(fresh->ContentWidth(), c.contentWidth);
    EXPECT_EQ(fresh->ContentHeight(), c.contentHeight);
    EXPECT_FALSE(fresh->Bar(true).shown || fresh->Bar(false).shown) << "it fits";
    fresh->Disconnect();
  }
}

// A gap of 5 lies between value and unit. With a maximum of 30 and a unit of 20, the value gets 30
// - 20 - 5 = 5. With 40 and 50 the unit does not fit, so the value keeps 30 and the unit gets 40 -
// 30 - 5 = 5. With 30 and 40 that remainder would be -5, and the unit becomes 0.
TEST_F(DialogLayoutTest, UnitWidthWithinTheMaximumValueWidth) {
  // The unit stays while it leaves room; else the value keeps its lower bound and the unit shrinks.
  struct Case {
    const char* maximum;
    std::int32_t unit;
    const char* layout;
  } cases[] = {{nullptr, 20, "alpha SetLayout 60 80 20"},
               {"30", 20, "alpha SetLayout 60 5 20"},
               {"40", 50, "alpha SetLayout 60 30 5"},
               {"30", 40, "alpha SetLayout 60 30 0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    TestLayoutModel featured{
        Layout(c.maximum ? std::string(R"(<FEATURE NAME="DisplayMaxValueUnitWidth" VALUE=")") + c.maximum + "\"/>"
                         : std::string()),
        "en"};
    Dimensions() = {{"alpha", {60, 80, c.unit, 20}}};
    // Contains searches the whole log, so calls left from an earlier case could satisfy a later
    // one.
    ControlCalls().clear();
    auto fresh = std::dynamic_pointer_cast<CDisplayDlgControl>(CreateObject(kDisplayDlgControlProgId));
    fresh->Initialize("mod", "menu", "disp", featured.Model(), sdk, sdk, menu, nullptr, nullptr, 0, DISPLAY_CUSTOM);
    fresh->DisplayActivation(1);
    EXPECT_THAT(ControlCalls(), Contains(c.layout));
    // A minus sign in a logged SetLayout call means that a negative width reached a control; this
    // covers all the controls, not just alpha.
    for (const std::string& call : ControlCalls()) {
      if (call.find("SetLayout") != std::string::npos) {
        EXPECT_EQ(call.find('-'), std::string::npos) << call;
      }
    }
    fresh->Disconnect();
  }
}

TEST_F(DialogLayoutTest, NothingIsLaidOutBeforeActivationOrWithoutControls) {
  Initialize();
  // S_FALSE marks a layout skipped because the dialog is not active yet, whereas an active dialog
  // without controls gives E_FAIL below.
  EXPECT_EQ(dialog->ComputeLayout(), S_FALSE);
  EXPECT_EQ(dialog->LayoutDisplay(), S_FALSE);
  EXPECT_THAT(CallsOf("alpha SetLayout"), ::testing::IsEmpty());
  dialog->Disconnect();
  dialog->DisplayActivation(1);
  EXPECT_EQ(dialog->ComputeLayout(), E_FAIL);
  EXPECT_FALSE(dialog->Bar(true).shown || dialog->Bar(false).shown);
}

TEST_F(DialogLayoutTest, ScrollPositions) {
  struct Case {
    const char* title;
    bool horizontal;
    std::int32_t code, pos, thumb, expected;
  };
  // Client 200 pixels (steps of 2), range 0 to 500.
  const Case cases[] = {
      {"line down: a quarter page", false, SB_LINEDOWN, 0, 0, 50},
      {"line down near the end: the end, limited to max - page", false, SB_LINEDOWN, 297, 0, 300},
      {"line up below a quarter page: the top", false, SB_LINEUP, 40, 0, 0},
      {"line up", false, SB_LINEUP, 120, 0, 70},
      {"page down", false, SB_PAGEDOWN, 50, 0, 250},
      {"page down at the end", false, SB_PAGEDOWN, 250, 0, 300},
      {"page up below a page: the top", false, SB_PAGEUP, 150, 0, 0},
      {"thumb, rounded down to the step", false, SB_THUMBTRACK, 0, 123, 122},
      {"bottom", false, SB_BOTTOM, 0, 0, 300},
      {"end scroll keeps the position", false, SB_ENDSCROLL, 88, 0, 88},
      {"line right: a whole page", true, SB_LINERIGHT, 0, 0, 200},
      {"line left below a page: the left", true, SB_LINELEFT, 150, 0, 0},
      {"page left", true, SB_PAGELEFT, 250, 0, 50},
      {"right: the maximum, not clamped", true, SB_RIGHT, 0, 0, 500},
      {"thumb across", true, SB_THUMBTRACK, 0, 77, 76},
  };
  // The vertical end is maximum minus page, 500 - 200 = 300, so a line down from 297 gives 347 and
  // is cut to 300. A vertical line is a quarter page, 50, but a horizontal line is the whole 200.
  // Thumb positions drop to a multiple of 2, as 123 does to 122.
  for (const Case& c : cases) {
    const ScrollRange range{0, 500};
    const std::int32_t pos = c.horizontal ? HorizontalScrollPosition(c.code, c.pos, 200, range, c.thumb)
                                          : VerticalScrollPosition(c.code, c.pos, 200, range, true, c.thumb);
    EXPECT_EQ(pos, c.expected) << c.title;
  }
  // The fifth argument tells whether the bar is shown; without it even a page down yields 0, so
  // content that fits cannot stay scrolled away.
  EXPECT_EQ(VerticalScrollPosition(SB_PAGEDOWN, 0, 200, {0, 500}, false, 0), 0) << "no bar: the top";
}

TEST_F(DialogLayoutTest, ScrollKeys) {
  struct Case {
    int key;
    bool control;
    std::optional<KeyScroll> request;
  } cases[] = {{Qt::Key_Down, true, KeyScroll{false, SB_LINEDOWN}},
               {Qt::Key_Up, true, KeyScroll{false, SB_LINEUP}},
               {Qt::Key_Left, true, KeyScroll{true, SB_LINELEFT}},
               {Qt::Key_Right, true, KeyScroll{true, SB_LINERIGHT}},
               {Qt::Key_PageDown, false, KeyScroll{false, SB_PAGEDOWN}},
               {Qt::Key_PageUp, false, KeyScroll{false, SB_PAGEUP}},
               {Qt::Key_Down, false, std::nullopt},
               {Qt::Key_Exclam, false, std::nullopt},
               {Qt::Key_PageDown, true, std::nullopt}};
  // Arrow keys scroll only with Control held and the page keys only without it. Qt::Key_Exclam has
  // the value 0x21, which is also the Windows virtual key code of Page Up, so this row fails if
  // the two numberings are mixed up.
  for (const Case& c : cases) {
    const auto request = KeyScrollRequest(c.key, c.control);
    // Has to be fatal: the comparison below dereferences both optionals.
    ASSERT_EQ(request.has_value(), c.request.has_value()) << c.key;
    if (request) {
      EXPECT_EQ(std::pair(request->horizontal, request->code), std::pair(c.request->horizontal, c.request->code));
    }
  }
}

TEST_F(DialogLayoutTest, SmallWindowScrollsByBarWheelAndKeysAndMovesTheControls) {
  // One tall control is enough to overflow the height, as its height applies to every row; the two
  // columns are already wider than the 250 pixels of the window.
  Dimensions() = {{"alpha", {60, 80, 0, 300}}};
  Show(250, 200);
  ASSERT_TRUE(dialog->Bar(false).shown);
  ASSERT_TRUE(dialog->Bar(true).shown);
  EXPECT_EQ(dialog->Bar(false).range.maximum, dialog->ContentHeight() + 30);
  // Taken at position 0 as a copy, so that later offsets can be compared with the scroll position
  // directly.
  const ControlRect before = Record("alpha").rect;

  qv::testing::Screenshot(*dialog->Widget(), "dialog-scroll-bars");
  // The wheel delta is the signed high word of the first argument: 0xFF88 is -120, and 120 << 16
  // below is the opposite notch.
  dialog->MouseWheel(static_cast<std::int32_t>(0xFF880000u), 0);  // delta -120: towards the user
  const std::int32_t down = dialog->Bar(false).position;
  EXPECT_GT(down, 0);
  EXPECT_EQ(Record("alpha").rect.top, before.top - down) << "controls move by the position";
  EXPECT_EQ(Record("alpha").hostWindow->geometry().top(), before.top - down);
  dialog->MouseWheel(120 << 16, 0);
  EXPECT_EQ(dialog->Bar(false).position, 0);

  PressKey(dialog->Widget(), Qt::Key_PageDown);
  EXPECT_GT(dialog->Bar(false).position, 0);
  PressKey(dialog->Widget(), Qt::Key_Right, Qt::ControlModifier);
  EXPECT_GT(dialog->Bar(true).position, 0);

  // Wide enough again: the bars go and the positions return to the start.
  dialog->Widget()->resize(2000, 2000);
  EXPECT_FALSE(dialog->Bar(false).shown || dialog->Bar(true).shown);
  EXPECT_EQ(dialog->Bar(false).position, 0);
  // The unscrolled rectangle also proves that the horizontal offset was taken back, which the
  // check of the vertical position alone would not show.
  EXPECT_EQ(Record("alpha").rect, before);
}

TEST_F(DialogLayoutTest, InactiveDialogIgnoresScrolling) {
  Dimensions() = {{"alpha", {60, 80, 0, 300}}};
  Show(250, 200);
  dialog->DisplayActivation(0);
  // ElementsAre demands exactly one call for each change of state, in this order, so a repeated
  // activation would fail here too.
  EXPECT_THAT(CallsOf("alpha DisplayActivation"),
              ElementsAre("alpha DisplayActivation 1", "alpha DisplayActivation 0"));
  dialog->VerticalScroll(SB_PAGEDOWN);
  EXPECT_EQ(dialog->Bar(false).position, 0);
}

TEST_F(DialogLayoutTest, SingleModuleDisplayFillsTheDialogWithoutBars) {
  // At 3000 high the headline would need a bar in a custom display, so the absence of bars below
  // comes from the display type and not from content that fits.
  Dimensions() = {{"lblHead", {60, 80, 0, 3000}}};
  dialog->Widget()->resize(300, 200);
  Initialize(0, DISPLAY_SINGLE_MODULE);
  dialog->DisplayActivation(1);
  EXPECT_FALSE(dialog->Bar(false).shown || dialog->Bar(true).shown);
  // The control gets the full client area from (0, 0), without the margins of 5 and 10 that the
  // column layout uses.
  EXPECT_EQ(Record("lblHead").rect, (ControlRect{0, 0, 300, 200}));
  EXPECT_THAT(ControlCalls(), Contains("lblHead SetSize 300 200"));
}

}  // namespace
}  // namespace qv::display::test
