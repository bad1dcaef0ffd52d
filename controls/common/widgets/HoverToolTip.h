#pragma once
// The hover tool tip of one item of a display control (its label or value, or its state icon): a
// small popup that appears once the cursor rests over the item for two ticks of a 250 ms timer of
// the event loop, stays on the screen, and hides at the first event after the cursor left.

#include <QLabel>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

#include "controls/common/display/ToolTipWindow.h"

namespace qv {
class EventLoop;
}

namespace qv::display {

class HoverToolTip : public QObject {
public:
  // Shows the tip's text over the item (the control keeps the tip: its texts are set there) and
  // watches the item's mouse events; the cursor position (global) comes from the given source.
  // An item destroyed first ends the tip's work.
  HoverToolTip(CToolTipWindow& tip, QWidget* item, std::function<QPoint()> cursor = {});
  ~HoverToolTip() override;
  HoverToolTip(const HoverToolTip&) = delete;
  HoverToolTip& operator=(const HoverToolTip&) = delete;

  CToolTipWindow& Tip() { return tip_; }
  QLabel* Popup() const { return popup_.get(); }
  // One event of the item (timerTick false) or one tick of the tip's timer.
  void Relay(bool timerTick);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void StopTimer();
  void Show(const QPoint& cursor);

  CToolTipWindow& tip_;
  QPointer<QWidget> item_;
  std::unique_ptr<QLabel> popup_;
  std::function<QPoint()> cursor_;
  std::shared_ptr<EventLoop> loop_;
  int timer_ = 0;
};

}  // namespace qv::display
