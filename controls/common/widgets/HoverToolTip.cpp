/*
 * Drives a tool tip from an item's mouse events and an event loop timer. Both end in Relay, which
 * reports to the tip whether the cursor is over the visible item and carries out the action it
 * answers. The timer runs from StartTimer until the tip is shown or hidden, the item is found gone
 * or this object ends.
 */
#include "controls/common/widgets/HoverToolTip.h"

#include <QCursor>
#include <QEvent>
#include <QScreen>

#include "platform/eventloop/EventLoop.h"

namespace qv::display {

// The item must exist here; if it is destroyed later, item_ turns null and Relay notices.
HoverToolTip::HoverToolTip(CToolTipWindow& tip, QWidget* item, std::function<QPoint()> cursor)
    : tip_(tip), item_(item), popup_(std::make_unique<QLabel>(nullptr, Qt::ToolTip)),
      cursor_(cursor ? std::move(cursor) : [] { return QCursor::pos(); }) {
  popup_->setMaximumWidth(CToolTipWindow::kMaxWidth);
  popup_->setWordWrap(true);
  popup_->setMargin(3);
  popup_->setStyleSheet("QLabel { background: #ffffe1; color: black; border: 1px solid #767676; }");
  // Without tracking, the item would get move events only while a mouse button is held.
  item_->setMouseTracking(true);
  item_->installEventFilter(this);
}

// The timer's callback captures this object, so it must not outlive it.
HoverToolTip::~HoverToolTip() { StopTimer(); }

bool HoverToolTip::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverMove:
      if (watched == item_) Relay(false);
      break;
    default:
      break;
  }
  // The event is only observed: the item still handles it itself.
  return false;
}

void HoverToolTip::Relay(bool timerTick) {
  if (!item_) {
    StopTimer();
    popup_->hide();
    return;
  }
  // Asked from the source and not from an event, because a timer tick brings none.
  const QPoint cursor = cursor_();
  const QRect itemRect(item_->mapToGlobal(QPoint(0, 0)), item_->size());
  switch (tip_.Relay(timerTick, item_->isVisible() && itemRect.contains(cursor), cursor.x(), cursor.y())) {
    case CToolTipWindow::Action::StartTimer:
      // The loop is kept so that StopTimer reaches the one that runs the timer.
      loop_ = EventLoop::CurrentShared();
      timer_ = loop_->StartTimer(CToolTipWindow::kTimerMs, [this] { Relay(true); });
      break;
    case CToolTipWindow::Action::Show:
      StopTimer();
      Show(cursor);
      break;
    case CToolTipWindow::Action::Hide:
      StopTimer();
      popup_->hide();
      break;
    case CToolTipWindow::Action::None:
      break;
  }
}

void HoverToolTip::StopTimer() {
  if (timer_ && loop_) loop_->StopTimer(timer_);
  timer_ = 0;
}

void HoverToolTip::Show(const QPoint& cursor) {
  popup_->setText(QString::fromStdString(tip_.TipText()));
  // Shown first: its size is final only once it is polished and laid out.
  popup_->adjustSize();
  popup_->show();
  const QRect screen = item_->screen() ? item_->screen()->availableGeometry() : QRect(0, 0, 1024, 768);
  const QPoint at(cursor.x(), cursor.y() + CToolTipWindow::kOffsetY);
  // QRect's right and bottom are the last pixels inside, hence the + 1: a screen 1920 wide at 0
  // has right() 1919 and is passed as 1920.
  const TipRect placed = CToolTipWindow::KeepOnScreen(
      {at.x(), at.y(), at.x() + popup_->frameGeometry().width(), at.y() + popup_->frameGeometry().height()},
      {screen.left(), screen.top(), screen.right() + 1, screen.bottom() + 1});
  popup_->move(placed.left, placed.top);
}

}  // namespace qv::display
