/*
 * An edit box on a drawn face that holds back each accepted edit until it has rested. TextChanged
 * compares the text with confirmedText_, asks the owner's validator and sets the two state flags;
 * Tick, run by a timer that exists only while enabled, measures the wait and hands the text to
 * valueChange. Colours follow from the flags. Mouse events are passed on untouched, and the owner
 * does the moving.
 */
#include "Ctrl/bar/SliderButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include "platform/eventloop/EventLoop.h"

namespace qv {
namespace {

const QColor kConfirmedBack(0xFF, 0xFF, 0x00);

}  // namespace

SliderButton::SliderButton(QWidget* parent) : QWidget(parent) {
  setObjectName("ctrlSliderButton");
  // The width must equal BarRules::kThumbWidth, which placement and dragging calculate with.
  setFixedSize(61, 51);
  setMouseTracking(true);  // a move without the left button ends a drag
  txtValue_ = new QLineEdit(this);
  txtValue_->setObjectName("txtValue");
  txtValue_->setGeometry(4, 4, 53, 19);
  txtValue_->setAlignment(Qt::AlignCenter);
  txtValue_->setFrame(false);
  lblTimer_ = new QLabel("0", this);
  lblTimer_->setObjectName("lblTimer");
  lblTimer_->setGeometry(26, 20, 10, 16);
  lblTimer_->setAlignment(Qt::AlignCenter);
  lblTimer_->setStyleSheet("color: grey; background: black; border: 1px solid grey; font: 8pt Arial;");
  // The label's mouse events reach the thumb in the thumb's coordinates.
  lblTimer_->setAttribute(Qt::WA_TransparentForMouseEvents);
  lblTimer_->hide();
  connect(txtValue_, &QLineEdit::textChanged, this, [this] { TextChanged(); });
  SetEnabled(false);
}

SliderButton::~SliderButton() {
  // The timer's callback holds this, so it must not outlive the object.
  if (timerId_) EventLoop::Current().StopTimer(timerId_);
}

// Qt also reports the box as disabled while a parent is, and edits and mouse events are then
// ignored too.
bool SliderButton::Enabled() const { return txtValue_->isEnabled(); }

void SliderButton::SetEnabled(bool value) {
  txtValue_->setEnabled(value);
  // timerId_ is 0 when no timer runs, so enabling twice does not start a second one.
  if (value && !timerId_) {
    timerId_ = EventLoop::Current().StartTimer(kTickMs, [this] { Tick(); });
  } else if (!value && timerId_) {
    EventLoop::Current().StopTimer(timerId_);
    timerId_ = 0;
  }
  UpdateColors();
}

std::string SliderButton::ValueText() const { return txtValue_->text().toStdString(); }

void SliderButton::SetValueText(const std::string& text) {
  // Setting equal text would still move the cursor and clear the selection and undo history.
  if (text != ValueText()) txtValue_->setText(QString::fromStdString(text));
}

void SliderButton::SetValue(const std::string& text) {
  // Must come before the text is set: TextChanged then finds the two equal and clears the flags
  // without asking the validator.
  confirmedText_ = text;
  pendingChange_ = false;
  SetValueText(text);
  // TextChanged does nothing while disabled, so the colours are set here directly.
  SetColors(Qt::black, kConfirmedBack);
}

SliderButton::TextState SliderButton::State() const {
  if (pendingChange_) return TextState::Pending;
  return invalidText_ ? TextState::Refused : TextState::Confirmed;
}

// isHidden reports an explicit hide, so the result does not depend on the window being on screen.
QString SliderButton::Countdown() const { return lblTimer_->isHidden() ? QString() : lblTimer_->text(); }

QColor SliderButton::TextColor() const { return txtValue_->palette().color(QPalette::Text); }
QColor SliderButton::BackColor() const { return txtValue_->palette().color(QPalette::Base); }

void SliderButton::TextChanged() {
  if (!Enabled()) return;
  const std::string text = ValueText();
  if (text != confirmedText_) {
    // Without a validator every changed text is refused.
    const bool ok = validateValue && validateValue(text);
    pendingChange_ = ok;
    invalidText_ = !ok;
    // Each accepted edit restarts the wait: edits at 0 and 2000 ms confirm at the first tick from
    // 5000 ms on.
    if (ok) editTick_ = EventLoop::Current().TickCount();
  } else {
    // Going back to the confirmed text cancels the wait, and valueChange is not called.
    pendingChange_ = invalidText_ = false;
  }
  UpdateColors();
}

void SliderButton::Tick() {
  if (!pendingChange_) {
    lblTimer_->hide();
    return;
  }
  // Whole seconds, so the label reads 3 up to 999 ms and 1 from 2000 to 2999 ms.
  const auto seconds = static_cast<int>((EventLoop::Current().TickCount() - editTick_) / 1000);
  lblTimer_->setText(QString::number(kConfirmSeconds - seconds));
  lblTimer_->show();
  if (seconds < kConfirmSeconds) return;
  // State is settled before the handler runs, so it sees a confirmed text and may call SetValue
  // itself.
  confirmedText_ = ValueText();
  pendingChange_ = false;
  UpdateColors();
  if (valueChange) valueChange(confirmedText_);
}

void SliderButton::UpdateColors() {
  // The flags are left alone, so enabling again brings back the colour of the text's state.
  if (!Enabled()) {
    QPalette palette = txtValue_->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    txtValue_->setPalette(palette);
    return;
  }
  if (pendingChange_) {
    SetColors(Qt::blue, Qt::white);
  } else if (invalidText_) {
    SetColors(Qt::red, Qt::white);
  } else {
    SetColors(Qt::black, kConfirmedBack);
  }
}

void SliderButton::SetColors(const QColor& text, const QColor& back) {
  QPalette palette = txtValue_->palette();
  // All three groups, or the colours would change when the window loses focus or the box is
  // disabled.
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Text, text);
    palette.setColor(group, QPalette::Base, back);
  }
  txtValue_->setPalette(palette);
}

void SliderButton::Mouse(MouseAction action, QMouseEvent* event) {
  if (!Enabled() || !mouse) return;
  // During a release, buttons() no longer contains the button let go, so button() is passed
  // instead.
  const auto buttons = action == MouseAction::Up ? Qt::MouseButtons(event->button()) : event->buttons();
  const auto at = event->position().toPoint();
  mouse(action, buttons, at.x(), at.y());
}

void SliderButton::mousePressEvent(QMouseEvent* event) { Mouse(MouseAction::Down, event); }
void SliderButton::mouseMoveEvent(QMouseEvent* event) { Mouse(MouseAction::Move, event); }
void SliderButton::mouseReleaseEvent(QMouseEvent* event) { Mouse(MouseAction::Up, event); }

// The face: a white box around the value with a pointer down across the slider line; the rest
// of the thumb's area stays see-through.
void SliderButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QColor(0x60, 0x60, 0x60));
  painter.setBrush(Qt::white);
  // The half-pixel offsets put the one-pixel outline on pixel centres, which keeps its straight
  // edges sharp under antialiasing.
  const double middle = width() / 2.0;
  const QPointF face[] = {QPointF(0.5, 0.5),         QPointF(width() - 0.5, 0.5), QPointF(width() - 0.5, 26.5),
                          QPointF(middle + 6, 26.5), QPointF(middle, 36.5),       QPointF(middle - 6, 26.5),
                          QPointF(0.5, 26.5)};
  painter.drawPolygon(face, 7);
}

}  // namespace qv
