/*
 * Turns Qt input on the window and its two scroll bars into calls of the callbacks in events_, and
 * keeps the bars along the right and bottom edges. A bar's own action never moves it: the request
 * is reported, and the owner answers through SetBarPosition. The shown flags drive the layout, so
 * ShowBar and each resize end in PlaceBars. An unset callback is skipped.
 */
#include "controls/dialoghostview/DialogWindow.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include "controls/dialoghostview/DialogScrolling.h"

namespace qv::display {

namespace {

// The scroll code of a bar's action.
std::int32_t ScrollCodeOf(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
      return SB_LINEUP;
    case QAbstractSlider::SliderSingleStepAdd:
      return SB_LINEDOWN;
    case QAbstractSlider::SliderPageStepSub:
      return SB_PAGEUP;
    case QAbstractSlider::SliderPageStepAdd:
      return SB_PAGEDOWN;
    case QAbstractSlider::SliderMove:
      return SB_THUMBTRACK;
    case QAbstractSlider::SliderToMinimum:
      return SB_TOP;
    case QAbstractSlider::SliderToMaximum:
      return SB_BOTTOM;
    default:
      return SB_ENDSCROLL;
  }
}

}  // namespace

DialogWindow::DialogWindow(DialogWindowEvents events)
    : events_(std::move(events)), horizontal_(new QScrollBar(Qt::Horizontal, this)),
      vertical_(new QScrollBar(Qt::Vertical, this)) {
  setObjectName("DisplayDlgControl");
  setFocusPolicy(Qt::ClickFocus);
  resize(600, 420);
  // Child widgets would appear together with the window, so both bars are hidden to agree with the
  // shown flags, which start false.
  for (QScrollBar* bar : {horizontal_, vertical_}) {
    bar->hide();
    const bool horizontal = bar == horizontal_;
    // The dialog sets the position itself from the bar's position before the action.
    connect(bar, &QAbstractSlider::actionTriggered, this, [this, bar, horizontal](int action) {
      // When actionTriggered fires, the slider position has already moved but the value has not.
      // With value 10 and a page step of 5, a page down reports thumb 15 and puts the slider back
      // to 10, so the bar stays there unless the callback sets a new position.
      const std::int32_t thumb = bar->sliderPosition();
      bar->setSliderPosition(bar->value());
      if (events_.scrolled) events_.scrolled(horizontal, ScrollCodeOf(action), thumb);
    });
  }
}

QScrollBar* DialogWindow::Bar(bool horizontal) const { return horizontal ? horizontal_ : vertical_; }

QSize DialogWindow::ClientSize() const {
  // Uses the flags instead of isVisible(), which is false for a child while the window itself is
  // not shown.
  return {width() - (verticalShown_ ? vertical_->sizeHint().width() : 0),
          height() - (horizontalShown_ ? horizontal_->sizeHint().height() : 0)};
}

void DialogWindow::ShowBar(bool horizontal, bool shown) {
  (horizontal ? horizontalShown_ : verticalShown_) = shown;
  Bar(horizontal)->setVisible(shown);
  PlaceBars();
}

bool DialogWindow::BarShown(bool horizontal) const { return horizontal ? horizontalShown_ : verticalShown_; }

void DialogWindow::SetBar(bool horizontal, std::int32_t maximum, std::int32_t page) {
  QScrollBar* bar = Bar(horizontal);
  const QSignalBlocker block(bar);
  // A QScrollBar's range excludes the page: maximum 500 with page 420 gives 0 to 80. A page larger
  // than the maximum gives 0 to 0, which leaves nothing to scroll.
  bar->setRange(0, std::max(maximum - page, 0));
  bar->setPageStep(page);
}

void DialogWindow::SetBarPosition(bool horizontal, std::int32_t position) {
  QScrollBar* bar = Bar(horizontal);
  const QSignalBlocker block(bar);
  bar->setValue(position);
}

std::int32_t DialogWindow::BarPosition(bool horizontal) const { return Bar(horizontal)->value(); }

void DialogWindow::PlaceBars() {
  const QSize client = ClientSize();
  // Each bar ends where the client area ends, so with both shown the corner stays free. A bar not
  // shown gets no thickness.
  horizontal_->setGeometry(0, client.height(), client.width(), height() - client.height());
  vertical_->setGeometry(client.width(), 0, width() - client.width(), client.height());
  // Child widgets created after the bars would otherwise be stacked above them.
  horizontal_->raise();
  vertical_->raise();
}

void DialogWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceBars();
  if (events_.resized) events_.resized();
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
  const bool control = event->modifiers().testFlag(Qt::ControlModifier);
  // A key the callback did not use goes to QWidget, which ignores it so that the parent can have
  // it.
  if (events_.keyPressed && events_.keyPressed(event->key(), control)) return;
  QWidget::keyPressEvent(event);
}

void DialogWindow::wheelEvent(QWheelEvent* event) {
  // The base class is not called because it would ignore the event and pass the wheel on to the
  // parent.
  if (events_.wheeled) events_.wheeled(event->angleDelta().y());
}

void DialogWindow::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  setFocus(Qt::MouseFocusReason);
}

// No context menu.
void DialogWindow::contextMenuEvent(QContextMenuEvent* event) { event->accept(); }

}  // namespace qv::display
