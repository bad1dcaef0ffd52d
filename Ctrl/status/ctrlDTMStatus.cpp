/*
 * Shows the status bar with child widgets and leaves its state to the model. Setters that change
 * the picture first update model_ and then call UpdateLayout, which asks for the geometry at the
 * current width and moves, shows or hides the children. The caption is held by three labels, on
 * the bar, in the fill and in the busy block; each is clipped by its parent, and all three place
 * the text at the same spot of the bar.
 */
#include "Ctrl/status/ctrlDTMStatus.h"

#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

namespace qv {
namespace {

constexpr QColor kGrey(224, 224, 224);

// The five connection pictures of 32 x 16, stacked in the order of enumConnectionStatusIcon.
QPixmap StatusStrip() {
  QPixmap strip(32, 80);
  strip.fill(kGrey);
  QPainter p(&strip);
  p.setRenderHint(QPainter::Antialiasing);
  // A computer alone.
  p.setPen(Qt::black);
  p.setBrush(QColor(90, 140, 200));
  p.drawRect(9, 2, 14, 9);
  p.drawRect(7, 12, 18, 2);
  const QColor plugs[] = {Qt::gray, QColor(200, 30, 30), QColor(30, 160, 40), QColor(240, 200, 0)};
  for (int i = 0; i < 4; ++i) {
    // Row 0 holds the computer, so plug i lies one row further down: i = 2 starts at 48, which
    // Layout's iconTop of -48 brings into the icon window.
    const int top = 16 * (i + 1);
    if (i == 3) p.fillRect(0, top, 32, 16, QColor(200, 30, 30));
    p.setPen(Qt::black);
    p.setBrush(plugs[i]);
    p.drawRoundedRect(10, top + 4, 12, 8, 2, 2);
    p.drawLine(22, top + 6, 27, top + 6);
    p.drawLine(22, top + 10, 27, top + 10);
    p.drawLine(2, top + 8, 10, top + 8);
  }
  return strip;
}

// The busy block: upper half moving right (strong at the right edge), lower half moving left.
QPixmap BusyBlock() {
  QPixmap block(32, 32);
  block.fill(QColor(255, 128, 0));
  QPainter p(&block);
  QLinearGradient right(0, 0, 32, 0);
  right.setColorAt(0, QColor(224, 224, 224));
  right.setColorAt(1, QColor(255, 128, 0));
  p.fillRect(0, 0, 32, 16, right);
  QLinearGradient left(0, 0, 32, 0);
  left.setColorAt(0, QColor(255, 128, 0));
  left.setColorAt(1, QColor(224, 224, 224));
  p.fillRect(0, 16, 32, 16, left);
  return block;
}

QLabel* TextLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setAttribute(Qt::WA_TranslucentBackground);
  // Plain text keeps a caption with angle brackets as it is instead of reading it as rich text.
  label->setTextFormat(Qt::PlainText);
  return label;
}

QFrame* Box(QWidget* parent) {
  auto* box = new QFrame(parent);
  box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // This width equals DTMStatusModel::kBarBorder, which the layout subtracts on both sides; change
  // both together.
  box->setLineWidth(2);
  box->setAutoFillBackground(true);
  QPalette palette = box->palette();
  palette.setColor(QPalette::Window, kGrey);
  box->setPalette(palette);
  return box;
}

}  // namespace

ctrlDTMStatus::ctrlDTMStatus(QWidget* parent) : QWidget(parent) {
  picIcon_ = Box(this);
  // The strip moves inside a window of one picture's height.
  auto* iconWindow = new QWidget(picIcon_);
  iconWindow->setGeometry(2, 2, 31, 16);
  imgStatusIcon_ = new QLabel(iconWindow);
  imgStatusIcon_->setPixmap(StatusStrip());
  imgStatusIcon_->setGeometry(0, 0, 32, 80);
  picBar_ = Box(this);
  lblText1_ = TextLabel(picBar_);
  picProgress_ = new QWidget(picBar_);
  picProgress_->setAutoFillBackground(true);
  QPalette cyan = picProgress_->palette();
  cyan.setColor(QPalette::Window, QColor(0, 255, 255));
  picProgress_->setPalette(cyan);
  lblText2_ = TextLabel(picProgress_);
  picAutoProgress_ = new QLabel(picBar_);
  picAutoProgress_->setPixmap(BusyBlock());
  lblText3_ = TextLabel(picAutoProgress_);
  picAutoProgress_->hide();
  // SetText and SetValue end in UpdateLayout, which uses all the children, so they may run only
  // after the last one is created.
  SetText("");
  SetValue(-1);
  setFixedHeight(22);
}

QSize ctrlDTMStatus::sizeHint() const { return {200, model_.DoubleHeight() ? 44 : 22}; }

void ctrlDTMStatus::SetDoubleHeight(bool value) {
  model_.SetDoubleHeight(value);
  setFixedHeight(value ? 44 : 22);
  UpdateLayout();
}

void ctrlDTMStatus::SetValue(double value) {
  model_.SetValue(value);
  UpdateLayout();
}

void ctrlDTMStatus::SetStatusIcon(std::int32_t icon) {
  model_.SetStatusIcon(icon);
  UpdateLayout();
}

std::string ctrlDTMStatus::text() const { return lblText1_->text().toStdString(); }

void ctrlDTMStatus::SetText(const std::string& text) {
  const QString caption = QString::fromStdString(text);
  for (QLabel* label : {lblText1_, lblText2_, lblText3_}) label->setText(caption);
  // The text isn't compared with the old one, so setting the same caption again stops the busy
  // block too.
  model_.TextChanged();
  UpdateLayout();
}

std::string ctrlDTMStatus::IconToolTipText() const { return picIcon_->toolTip().toStdString(); }

void ctrlDTMStatus::SetIconToolTipText(const std::string& text) { picIcon_->setToolTip(QString::fromStdString(text)); }

void ctrlDTMStatus::AutoProgress() {
  model_.AutoProgress();
  UpdateLayout();
}

// isHidden looks at the block's own flag, so the answer is right even before the status bar itself
// is shown; isVisible would be false then.
bool ctrlDTMStatus::BlockShown() const { return !picAutoProgress_->isHidden(); }

bool ctrlDTMStatus::FillShown() const { return !picProgress_->isHidden(); }

int ctrlDTMStatus::FillWidth() const { return picProgress_->width(); }

void ctrlDTMStatus::resizeEvent(QResizeEvent*) { UpdateLayout(); }

// Each show enables the control again, even after an earlier setEnabled(false).
void ctrlDTMStatus::showEvent(QShowEvent*) { setEnabled(true); }

void ctrlDTMStatus::UpdateLayout() {
  const DTMStatusGeometry g = model_.Layout(width());
  picIcon_->setGeometry(1, 1, 35, 20);
  imgStatusIcon_->move(0, g.iconTop);
  picBar_->setVisible(g.barVisible);
  // A narrow control gives a negative bar width, such as 30 - 38 = -8, so the geometry is set only
  // for a visible bar.
  if (g.barVisible) picBar_->setGeometry(g.barLeft, g.barTop, g.barWidth, 20);
  const int border = DTMStatusModel::kBarBorder;
  const int inside = g.barWidth - 2 * border;
  lblText1_->setGeometry(border + 1, border, std::max(inside, 0), 16);
  picProgress_->setVisible(g.fillVisible);
  picProgress_->setGeometry(border, border, g.fillWidth, 16);
  lblText2_->setGeometry(1, 0, std::max(inside, 0), 16);
  picAutoProgress_->setVisible(g.blockVisible);
  if (g.blockVisible) {
    // The block's window is 16 high; its picture's half shows by the picture's offset.
    picAutoProgress_->setGeometry(border + g.blockLeft, border, 32, 16);
    picAutoProgress_->setAlignment(g.blockTop < 0 ? Qt::AlignBottom : Qt::AlignTop);
    // The label moves against the block, so its text stands still on the bar: with blockLeft = 100
    // it lies at -99 inside a block at border + 100, which is border + 1 again.
    lblText3_->setGeometry(1 - g.blockLeft, 0, std::max(inside, 0), 16);
  }
  // The fill must lie above the bar's own label and the block above both, or the wrong copy of the
  // caption would show.
  picProgress_->raise();
  picAutoProgress_->raise();
}

}  // namespace qv
