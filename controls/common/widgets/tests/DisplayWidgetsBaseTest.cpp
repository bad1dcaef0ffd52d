/*
 * Checks the small parts that display controls share: state pictures, link label, hover tool tip
 * and default font. The picture and font tests count holders for the whole process, so they need
 * every earlier holder to be gone when they start. The tool tip tests replace the clock with a
 * manual event loop and the cursor with a member, while the link test replaces the browser with a
 * launcher that only records paths.
 */
#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

#include <fstream>
#include <set>

#include "controls/common/widgets/DefaultFont.h"
#include "controls/common/widgets/HoverToolTip.h"
#include "controls/common/widgets/LinkLabelWidget.h"
#include "controls/common/widgets/StateIconPictures.h"
#include "controls/common/widgets/StateIconWidget.h"
#include "controls/base/CQXDtmBase.h"
#include "interfaces/testing/widgets/OffscreenApplication.h"
#include "interfaces/testing/widgets/Screenshot.h"
#include "platform/eventloop/ManualEventLoop.h"

namespace qv::display {
namespace {

using testing::Screenshot;
using testing::Settle;

class DisplayWidgetsBaseTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { testing::OffscreenApplication(); }
};

// Keeps each path and reports success, so a click on a link opens nothing on the test machine.
class RecordingLauncher : public IHelpLauncher {
public:
  bool Open(const std::string& path) override {
    opened.push_back(path);
    return true;
  }
  std::vector<std::string> opened;
};

// Asks for the browser each time, which sends a click on to the launcher.
class AnsweringHelp : public ISDKHelp {
public:
  HRESULT ShowHelp(bool& launchBrowser) override {
    launchBrowser = true;
    return S_OK;
  }
};

// The fixed 32 bit format with alpha lets HasColour tell painted pixels from the transparent
// background.
QImage Image(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32); }

// Whether an opaque pixel has the colour (the label's background is transparent).
bool HasColour(const QImage& image, const QColor& colour) {
  // Only fully opaque pixels count, so the blended edges of smoothed letters can neither match nor
  // disturb the search.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y).alpha() == 255 && image.pixelColor(x, y).rgb() == colour.rgb()) return true;
  return false;
}

TEST_F(DisplayWidgetsBaseTest, StateIconsShareOnePictureSetThatTheLastIconFrees) {
  // Holds only if no icon or picture set from an earlier test is still alive in the process.
  EXPECT_FALSE(StateIconPictures::Alive());
  {
    auto first = std::make_unique<StateIconWidget>();
    StateIconWidget second;
    EXPECT_TRUE(StateIconPictures::Alive());
    // The second icon still holds the set, so freeing the first must not free the pictures.
    first.reset();
    EXPECT_TRUE(StateIconPictures::Alive());
    second.SetIcon(12);
    EXPECT_EQ(second.accessibleName(), "state(12)");
    EXPECT_FALSE(Image(second).isNull());
  }
  EXPECT_FALSE(StateIconPictures::Alive());
  // The reported width outlives the icons: both are gone here, and the shared distance is still at
  // least 16.
  EXPECT_GE(CQXDtmBase::GetDefIcondx(), StateIconPictures::kSize);
}

TEST_F(DisplayWidgetsBaseTest, EveryStatePictureIsItsOwnAndTheEmptyOneIsBlank) {
  const auto pictures = StateIconPictures::Acquire();
  std::set<QByteArray> distinct;
  for (int index = 0; index < CStateIcon::kPictures; ++index) {
    const QImage image = pictures->Picture(index).toImage();
    ASSERT_EQ(image.size(), QSize(16, 16)) << index;
    // QByteArray copies the pixels, so the set entry stays valid after the image is gone. Two
    // pictures with equal pixels would merge into one entry and make the final count too small.
    distinct.insert(
        QByteArray(reinterpret_cast<const char*>(image.constBits()), static_cast<int>(image.sizeInBytes())));
    bool blank = true;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) blank = blank && image.pixelColor(x, y).alpha() == 0;
    // Index 10 is the one picture that must be fully transparent; any other blank picture fails
    // here with its index.
    EXPECT_EQ(blank, index == 10) << index;
  }
  EXPECT_EQ(distinct.size(), static_cast<std::size_t>(CStateIcon::kPictures));
  for (const int outside : {-1, CStateIcon::kPictures}) EXPECT_TRUE(pictures->Picture(outside).isNull());

  QWidget strip;
  auto* row = new QHBoxLayout(&strip);
  // Starts at -1 so that the strip also shows an icon without a picture.
  for (int index = -1; index < CStateIcon::kPictures; ++index) {
    auto* icon = new StateIconWidget(&strip);
    icon->SetIcon(index);
    row->addWidget(icon);
  }
  strip.setStyleSheet("background: white");
  strip.show();
  Settle();
  Screenshot(strip, "state_icons");
  // Four times as large, to look at the pictures' details.
  strip.grab()
      .scaled(strip.size() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation)
      .save(testing::ScreenshotPath("state_icons_x4"));
}

TEST_F(DisplayWidgetsBaseTest, LinkLabelIsPlainUntilLinkedThenLinkColourThenVisitedAfterAClick) {
  auto launcher = std::make_shared<RecordingLauncher>();
  QWidget window;
  window.setStyleSheet("background: white");
  window.resize(220, 40);
  auto* link = new LinkLabelWidget(&window, launcher);
  link->move(5, 10);
  link->SetText("Upper range value");
  window.show();
  Settle();
  EXPECT_EQ(link->size(), link->TextExtent()) << "grows to its text at the next paint";
  const QColor text = window.palette().color(QPalette::WindowText);
  // An unlinked label returns the colour it is given, so its text follows the palette.
  EXPECT_EQ(link->Label().TextColor(ToColorRef(text)), ToColorRef(text));

  link->SetLink("browser", "file:///help/q480.pdf#urv", std::make_shared<AnsweringHelp>());
  EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
  // Lets the pending repaint run before the colours are looked for.
  Settle();
  EXPECT_TRUE(HasColour(Image(*link), FromColorRef(CLinkLabel::kLinkColor)));
  Screenshot(window, "link_label");

  QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), link->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  // sendEvent delivers the press before it returns. No release is sent, so the press alone has to
  // open the link.
  QCoreApplication::sendEvent(link, &press);
  Settle();
  ASSERT_EQ(launcher->opened.size(), 1u);
  // The launcher gets the path of a page file, not the address itself; the address, with its part
  // after the #, must stand inside that file.
  std::ifstream page(launcher->opened[0]);
  EXPECT_NE(std::string(std::istreambuf_iterator<char>(page), {}).find("file:///help/q480.pdf#urv"), std::string::npos);
  EXPECT_TRUE(link->Label().Visited());
  EXPECT_TRUE(HasColour(Image(*link), FromColorRef(CLinkLabel::kVisitedColor)));
  EXPECT_FALSE(HasColour(Image(*link), FromColorRef(CLinkLabel::kLinkColor)));
  Screenshot(window, "link_label_visited");

  // A longer text must make the label grow again, as it did for the first text.
  link->SetText("Upper range value of sensor 1");
  Settle();
  EXPECT_EQ(link->size(), link->TextExtent());
  // An empty address without a help object turns the label back into plain text, with the normal
  // cursor.
  link->SetLink("browser", "", nullptr);
  EXPECT_FALSE(link->Label().IsLink());
  EXPECT_NE(link->cursor().shape(), Qt::PointingHandCursor);
}

class HoverToolTipTest : public DisplayWidgetsBaseTest {
protected:
  void SetUp() override {
    window.resize(300, 60);
    item = new QLabel("Damping", &window);
    item->setGeometry(10, 10, 80, 20);
    window.show();
    Settle();
    // A point well within the 80 x 20 item, in screen coordinates as the tip's cursor function
    // returns them.
    inside = item->mapToGlobal(QPoint(20, 5));
  }
  // Stands for a mouse move: the cursor must be set first, because Relay may read it at once.
  void Move(const QPoint& to) {
    cursor = to;
    tip->Relay(false);
  }

  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop scope{loop};
  QWidget window;
  QLabel* item = nullptr;
  QPoint inside, cursor;
  CToolTipWindow valueTip{4000}, stateTip{4001};
  // Declared after the window, the cursor and the tip objects it refers to, so it is destroyed
  // before them.
  std::unique_ptr<HoverToolTip> tip;
};

TEST_F(HoverToolTipTest, TipShowsAfterTheCursorRestsTwoTicksAndHidesWhenItLeaves) {
  tip = std::make_unique<HoverToolTip>(valueTip, item, [this] { return cursor; });
  // The text holds a backslash and an n as two characters; the popup must show them as a line
  // break.
  tip->Tip().SetText("Damping of the\\nprimary variable");
  tip->Tip().SetExtraText("Range: 0 .. 32 s");
  Move(inside);
  EXPECT_TRUE(tip->Tip().TimerRunning());
  loop->AdvanceTime(250);  // the first tick takes the position
  loop->AdvanceTime(250);
  EXPECT_FALSE(tip->Popup()->isVisible());
  cursor += QPoint(5, 0);  // moved: the rest starts again
  // The first of these two ticks sees the new position and the second is only one tick at rest, so
  // the popup must wait for a third.
  loop->AdvanceTime(500);
  EXPECT_FALSE(tip->Popup()->isVisible());
  loop->AdvanceTime(250);
  ASSERT_TRUE(tip->Popup()->isVisible());
  EXPECT_FALSE(tip->Tip().TimerRunning());
  EXPECT_EQ(tip->Popup()->text(), "Damping of the\nprimary variable\r\n\r\nRange: 0 .. 32 s");
  EXPECT_EQ(tip->Popup()->pos(), cursor + QPoint(0, CToolTipWindow::kOffsetY));
  EXPECT_LE(tip->Popup()->width(), CToolTipWindow::kMaxWidth);
  Screenshot(*tip->Popup(), "hover_tool_tip");

  // The x offset becomes 220 in an item 80 wide, so the cursor is outside it.
  Move(inside + QPoint(200, 0));
  EXPECT_FALSE(tip->Popup()->isVisible());
  EXPECT_EQ(loop->PendingCount(), 0u) << "no timer runs while the cursor is elsewhere";
}

TEST_F(HoverToolTipTest, TipNearTheScreenCornerOpensInsideTheScreen) {
  tip = std::make_unique<HoverToolTip>(stateTip, item, [this] { return cursor; });
  tip->Tip().SetText("Error: sensor open\\nError code: 17");
  const QRect screen = item->screen()->availableGeometry();
  // The item at the screen's bottom right corner, the cursor on its last pixel.
  window.move(screen.right() - 60, screen.bottom() - 20);
  item->move(0, 0);
  Settle();
  // Below and right of this pixel there is no room, so the popup has to be pushed back until its
  // edges meet the screen's.
  Move(item->mapToGlobal(QPoint(item->width() - 1, item->height() - 1)));
  loop->AdvanceTime(750);
  ASSERT_TRUE(tip->Popup()->isVisible());
  const QRect popup = tip->Popup()->frameGeometry();
  EXPECT_EQ(popup.bottom(), screen.bottom());
  EXPECT_EQ(popup.right(), screen.right());
}

TEST_F(HoverToolTipTest, DestroyedTipOrItemStopsTheTimer) {
  tip = std::make_unique<HoverToolTip>(valueTip, item, [this] { return cursor; });
  Move(inside);
  tip.reset();
  EXPECT_EQ(loop->PendingCount(), 0u);

  tip = std::make_unique<HoverToolTip>(stateTip, item, [this] { return cursor; });
  Move(inside);
  // The window is the parent, and Qt takes a deleted child off its list, so the item is not
  // deleted twice.
  delete item;
  loop->AdvanceTime(1000);
  EXPECT_FALSE(tip->Popup()->isVisible());
  EXPECT_EQ(loop->PendingCount(), 0u) << "the first tick after the item went stops the timer";
}

TEST_F(DisplayWidgetsBaseTest, ControlsShareOneFontThatTheLastHolderFrees) {
  EXPECT_EQ(DefaultFont::Holders(), 0);
  auto first = std::make_unique<DefaultFont>();
  // This holder never calls Get, so its destruction must leave the count alone.
  DefaultFont second;
  { DefaultFont neverAsked; }
  const QFont* shared = &first->Get();
  EXPECT_EQ(&second.Get(), shared);
  EXPECT_EQ(&second.Get(), shared) << "asking again holds it once";
  EXPECT_EQ(DefaultFont::Holders(), 2);
  first.reset();
  EXPECT_EQ(DefaultFont::Holders(), 1);
  // Release gives the font up before the holder itself ends.
  second.Release();
  EXPECT_EQ(DefaultFont::Holders(), 0);
}

}  // namespace
}  // namespace qv::display
