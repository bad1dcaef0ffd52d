/*
 * Draws the state icons by code and shares the finished set among its holders. Acquire hands out
 * the living set or has the constructor draw a new one, where Draw picks the shapes for an index
 * and the small helpers paint them in coordinates of a 16 by 16 box. Only a weak_ptr remembers the
 * set, so it is freed with its last holder and drawn again on the next request.
 */
#include "controls/common/widgets/StateIconPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "controls/common/display/StateIcon.h"

namespace qv::display {
namespace {

std::weak_ptr<const StateIconPictures>& Shared() {
  static std::weak_ptr<const StateIconPictures> shared;
  return shared;
}

void Ball(QPainter& p, const QColor& colour) {
  // The gradient starts up and left of the ball's centre (8, 8), which looks like light from
  // there. Beyond radius 9 the plain colour goes on.
  QRadialGradient shade(QPointF(6, 5), 9);
  shade.setColorAt(0, colour.lighter(160));
  shade.setColorAt(1, colour);
  p.setPen(QPen(colour.darker(160), 1));
  p.setBrush(shade);
  p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
}

void Glyph(QPainter& p, const QString& text, const QColor& colour, int pixelSize, const QRectF& box = {0, 0, 16, 16}) {
  QFont font("Sans");
  // A size in pixels keeps the glyph the same at any screen resolution.
  font.setPixelSize(pixelSize);
  font.setBold(true);
  p.setFont(font);
  p.setPen(colour);
  p.drawText(box, Qt::AlignCenter, text);
}

void Arrows(QPainter& p, const QColor& first, const QColor& second, bool reversed) {
  p.setBrush(Qt::NoBrush);
  const int start = reversed ? 270 : 90;
  p.setPen(QPen(first, 2.2));
  // Qt counts angles in sixteenths of a degree, counterclockwise from three o'clock. With start 90
  // this arc runs from the top down the left side to 240 and the second from 270 to 420, which
  // leaves a gap of 30 degrees after each.
  p.drawArc(QRectF(3, 3, 10, 10), start * 16, 150 * 16);
  p.setPen(QPen(second, 2.2));
  p.drawArc(QRectF(3, 3, 10, 10), (start + 180) * 16, 150 * 16);
  // The arrowheads are filled without an outline, which the wide arc pen would otherwise thicken.
  p.setPen(Qt::NoPen);
  p.setBrush(first);
  p.drawPolygon(reversed ? QPolygonF({{9, 13}, {13, 10.5}, {13, 15.5}}) : QPolygonF({{7, 3}, {3, 0.5}, {3, 5.5}}));
  p.setBrush(second);
  p.drawPolygon(reversed ? QPolygonF({{7, 3}, {3, 0.5}, {3, 5.5}}) : QPolygonF({{9, 13}, {13, 10.5}, {13, 15.5}}));
}

void Led(QPainter& p, const QColor& colour) {
  Ball(p, colour);
  // Ball leaves its outline pen set; the highlight must not get it.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 170));
  p.drawEllipse(QRectF(4.5, 3.5, 4, 3));
}

// Later shapes cover earlier ones, so a ball comes before its glyph. An index without a case draws
// nothing.
void Draw(QPainter& p, int index) {
  switch (index) {
    case 0:
      Ball(p, QColor(240, 200, 0));
      Glyph(p, "?", Qt::black, 12);
      break;
    case 1:
      Ball(p, QColor(210, 30, 30));
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(255, 240, 0));
      p.drawPolygon(QPolygonF({{9, 2.5}, {5, 8.5}, {8, 8.5}, {6.5, 13.5}, {11, 7}, {8, 7}, {10, 2.5}}));
      break;
    case 2:
      Ball(p, QColor(30, 80, 200));
      Glyph(p, QString(QChar(0x2605)), Qt::white, 11);
      break;
    case 3:
      p.setPen(QPen(QColor(30, 80, 200), 1.5));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
      Glyph(p, "i", QColor(230, 180, 0), 12);
      break;
    case 4:
      Glyph(p, "i", QColor(230, 180, 0), 15);
      break;
    case 5:
      Arrows(p, QColor(128, 128, 128), QColor(128, 128, 128), false);
      break;
    case 6:
      Arrows(p, QColor(210, 30, 30), QColor(30, 80, 200), false);
      break;
    case 7:
      Arrows(p, QColor(30, 80, 200), QColor(210, 30, 30), true);
      break;
    case 8:
      Glyph(p, "!", QColor(210, 30, 30), 16);
      break;
    case 9:
      p.setPen(QPen(QColor(120, 90, 0), 1));
      p.setBrush(QColor(250, 210, 0));
      p.drawPolygon(QPolygonF({{8, 1.5}, {15, 14.5}, {1, 14.5}}));
      // The box from 4 to 15 moves the glyph's centre from 8 down to 9.5, into the wider part of
      // the triangle.
      Glyph(p, "!", Qt::black, 10, QRectF(0, 4, 16, 11));
      break;
    // The blank picture still takes its place, so that the later indexes stay right.
    case 10:
      break;
    case 11:
      Led(p, QColor(150, 150, 150));
      break;
    case 12:
      Led(p, QColor(20, 170, 40));
      break;
    case 13:
      Led(p, QColor(240, 200, 0));
      break;
    case 14:
      Led(p, QColor(210, 30, 30));
      break;
    case 15:
      p.setPen(QPen(QColor(60, 60, 60), 1));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(0.5, 1.5, 12, 10));
      // The frame's line is 1 wide around x 0.5 and 12.5, so the inside runs from 1 to 12: the bar
      // fills it exactly.
      p.fillRect(QRectF(1, 2, 11, 2), QColor(30, 80, 200));
      p.setBrush(QColor(210, 30, 30));
      // Drawn last to lie over the frame's lower right corner; the frame's pen outlines it too.
      p.drawEllipse(QRectF(8.5, 8.5, 7, 7));
      break;
    case 16:
      p.setPen(Qt::NoPen);
      p.setBrush(Qt::black);
      for (const double x : {2.0, 7.0, 12.0}) p.drawEllipse(QRectF(x, 10, 2.5, 2.5));
      break;
    case 17:
      Ball(p, QColor(30, 80, 200));
      Glyph(p, "*", QColor(230, 30, 30), 15, QRectF(0, 2, 16, 16));
      break;
    default:
      break;
  }
}

}  // namespace

StateIconPictures::StateIconPictures() {
  pictures_.reserve(CStateIcon::kPictures);
  // A picture's index is its position in the vector, so the order of drawing matters.
  for (int index = 0; index < CStateIcon::kPictures; ++index) {
    QPixmap picture(kSize, kSize);
    // A new pixmap's content is undefined; without the fill the background would not be
    // transparent.
    picture.fill(Qt::transparent);
    // A painter for each picture starts with default pen, brush and font, so nothing carries over
    // from the one before.
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    Draw(painter, index);
    pictures_.push_back(picture);
  }
}

std::shared_ptr<const StateIconPictures> StateIconPictures::Acquire() {
  if (auto pictures = Shared().lock()) return pictures;
  std::shared_ptr<const StateIconPictures> pictures(new StateIconPictures());
  // This does not keep the set alive; the returned pointer does.
  Shared() = pictures;
  return pictures;
}

bool StateIconPictures::Alive() { return !Shared().expired(); }

QPixmap StateIconPictures::Picture(int index) const {
  // The range is checked before the cast, which would turn a negative index into a huge one;
  // outside it the answer is a null pixmap.
  return index >= 0 && index < static_cast<int>(pictures_.size()) ? pictures_[static_cast<std::size_t>(index)]
                                                                  : QPixmap();
}

}  // namespace qv::display
