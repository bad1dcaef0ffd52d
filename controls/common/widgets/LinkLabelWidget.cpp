/*
 * Shows a label's text and passes clicks on to it. The text, link and colour belong to label_ and
 * are read again at each paint, so the setters change the label and request a repaint. The size
 * follows in paintEvent, not in SetText.
 */
#include "controls/common/widgets/LinkLabelWidget.h"

#include <QMouseEvent>
#include <QPainter>

namespace qv::display {

// Red is in the low byte: 0x00FF8000 gives red 0, green 128 and blue 255.
QColor FromColorRef(std::uint32_t color) {
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

// Alpha is lost here, so a colour converted there and back is opaque.
std::uint32_t ToColorRef(const QColor& color) {
  return static_cast<std::uint32_t>(color.red()) | static_cast<std::uint32_t>(color.green()) << 8 |
         static_cast<std::uint32_t>(color.blue()) << 16;
}

LinkLabelWidget::LinkLabelWidget(QWidget* parent, std::shared_ptr<IHelpLauncher> launcher)
    : QWidget(parent), label_(std::move(launcher)) {
  setMouseTracking(true);
  setAttribute(Qt::WA_TranslucentBackground);
}

void LinkLabelWidget::SetText(const std::string& text) {
  label_.SetText(text);
  // Its text is painted, so it is named for accessibility.
  setAccessibleName(QString::fromStdString(text));
  // From the first text on, each paint fits the widget to its text, so a size set from outside
  // lasts only until the next paint.
  autoSize_ = true;
  update();
}

void LinkLabelWidget::SetLink(const std::string& application, const std::string& target, const ObjectPtr& sdkObject) {
  label_.SetLink(application, target, 0, sdkObject);
  UpdateCursor();
  update();
}

QSize LinkLabelWidget::TextExtent() const {
  // An empty text still has the height of a line, so a row measured with it keeps that height.
  if (label_.Text().empty()) return {0, fontMetrics().height()};
  return fontMetrics().size(Qt::TextSingleLine, QString::fromStdString(label_.Text()));
}

void LinkLabelWidget::paintEvent(QPaintEvent*) {
  if (autoSize_ && size() != TextExtent()) {
    // Resized now, painted at the new size by the next paint.
    resize(TextExtent());
    return;
  }
  QPainter painter(this);
  painter.setFont(font());
  // The label chooses between this palette colour and its own; it works in COLORREF, hence the
  // conversion both ways.
  painter.setPen(FromColorRef(label_.TextColor(ToColorRef(palette().color(QPalette::WindowText)))));
  painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, QString::fromStdString(label_.Text()));
}

void LinkLabelWidget::mouseMoveEvent(QMouseEvent* event) {
  if (onMouseMove_) onMouseMove_();
  QWidget::mouseMoveEvent(event);
}

void LinkLabelWidget::mousePressEvent(QMouseEvent* event) {
  // The link is followed on the press, not the release. A plain label ignores the click, and the
  // base class gets the event in either case.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && label_.IsLink()) {
    label_.Click();
    update();
  }
  QWidget::mousePressEvent(event);
}

void LinkLabelWidget::UpdateCursor() {
  if (label_.IsLink()) {
    setCursor(Qt::PointingHandCursor);
  } else {
    // Without a cursor of its own the widget shows its parent's again.
    unsetCursor();
  }
}

}  // namespace qv::display
