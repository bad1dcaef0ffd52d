/*
 * Shows the switch by moving one strip pixmap behind a fixed 93 x 25 window. The vertical offset
 * tells the state and the horizontal one the focus, and each handler changes only its own axis. A
 * release or key calls the toggle callback, whose owner is expected to answer with ShowState.
 */
#include "Ctrl/simulation/SimulationSwitch.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

#include "Ctrl/simulation/SimulationPictures.h"

namespace qv {

SimulationSwitch::SimulationSwitch(QWidget* parent) : QWidget(parent) {
  setObjectName("picSimulation");
  setFixedSize(SimulationPictures::kSwitchWidth, SimulationPictures::kSwitchHeight);
  setFocusPolicy(Qt::StrongFocus);
  strip_ = new QLabel(this);
  strip_->setObjectName("imgSimulation");
  strip_->setPixmap(SimulationPictures::SwitchStrip());
  strip_->setFixedSize(strip_->pixmap().size());
  strip_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Remembers the state so that press and release can redraw it. Pressed wins over on: row 1 puts
// the strip at y = -25, a released "on" is row 2 at -50.
void SimulationSwitch::ShowState(bool on, bool pressed) {
  on_ = on;
  const int row = pressed ? 1 : on ? 2 : 0;
  strip_->move(strip_->x(), -row * SimulationPictures::kSwitchHeight);
}

QPoint SimulationSwitch::StripOffset() const { return strip_->pos(); }

void SimulationSwitch::Toggle() {
  if (toggle) toggle();
}

void SimulationSwitch::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) ShowState(on_, true);
}

void SimulationSwitch::mouseReleaseEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  // Toggle comes before the redraw, as the callback may change on_ through ShowState.
  if (at.x() >= 0 && at.y() >= 0 && at.x() <= width() && at.y() <= height()) Toggle();
  ShowState(on_, false);
}

void SimulationSwitch::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter && event->key() != Qt::Key_Space) return;
  Toggle();
  ShowState(on_, false);
}

void SimulationSwitch::focusInEvent(QFocusEvent*) { strip_->move(-width(), strip_->y()); }
void SimulationSwitch::focusOutEvent(QFocusEvent*) { strip_->move(0, strip_->y()); }

}  // namespace qv
