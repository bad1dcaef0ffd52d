/*
 * Tests the wheel hook with real Qt widgets and made-up wheel events, first who receives a turn
 * and then how far one turn moves a scroll bar. The application object has to exist before the
 * first widget, so each test begins by asking for it.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>

#include <memory>
#include <vector>

#include "Ctrl/common/MouseWheelHook.h"
#include "interfaces/testing/widgets/OffscreenApplication.h"

namespace qv {
namespace {

class RecordingView : public IWheelView {
public:
  std::vector<int> turns;
  void HandleMouseWheel(int delta) override { turns.push_back(delta); }
};

// sendEvent runs the event filters and returns after delivery, so the recorded turns can be
// checked at once.
void Turn(QWidget& window, int delta) {
  QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&window, &event);
}

TEST(MouseWheelHookTest, AHookedWindowsWheelGoesToItsViewOnly) {
  testing::OffscreenApplication();
  QWidget window;
  RecordingView first, second;
  MouseWheelHook::Install(&window, &first);
  MouseWheelHook::Install(&window, &second);  // hooked already: the first view keeps it
  EXPECT_TRUE(MouseWheelHook::IsHooked(&window));
  Turn(window, 120);
  Turn(window, -120);
  EXPECT_EQ(first.turns, (std::vector<int>{120, -120}));
  EXPECT_TRUE(second.turns.empty());
  MouseWheelHook::Remove(&window);
  Turn(window, 120);
  // Still the two turns from before: the one sent after Remove did not reach the view.
  EXPECT_EQ(first.turns.size(), 2u);
  EXPECT_FALSE(MouseWheelHook::IsHooked(&window));
  // A window that goes is forgotten.
  auto gone = std::make_unique<QWidget>();
  // Serves only as a key for the lookup after the window is deleted and is never dereferenced.
  const QWidget* address = gone.get();
  MouseWheelHook::Install(gone.get(), &first);
  gone.reset();
  EXPECT_FALSE(MouseWheelHook::IsHooked(address));
}

TEST(MouseWheelHookTest, OneScrollStepPerTurnWithinTheRange) {
  testing::OffscreenApplication();
  QWidget window;
  auto* bar = new QScrollBar(Qt::Vertical, &window);
  bar->setRange(0, 3);
  struct Case {
    int start, delta, expected;
  };
  // The cases at 0 and 3 show that a turn at the end of the range stays there, and delta 0 moves
  // nothing.
  for (const auto& c : {Case{1, 120, 0}, Case{0, 120, 0}, Case{2, -120, 3}, Case{3, -120, 3}, Case{2, 0, 2}}) {
    bar->setValue(c.start);
    MouseWheelHook::ScrollOneStep(*bar, c.delta);
    // The window is never shown, yet the bar moves: isHidden() is false for a child that was not
    // itself hidden, where a check of isVisible() would stop it.
    EXPECT_EQ(bar->value(), c.expected) << c.start << " " << c.delta;
  }
  bar->hide();
  MouseWheelHook::ScrollOneStep(*bar, -120);
  // The 2 is left from the last case of the loop; the hidden bar ignored the turn.
  EXPECT_EQ(bar->value(), 2);
}

}  // namespace
}  // namespace qv
