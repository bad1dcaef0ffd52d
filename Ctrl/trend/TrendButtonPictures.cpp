/*
 * Paints one icon per call on a transparent square of 16 pixels, choosing the drawing by the
 * button's name. The helpers share one painter that comes with ink pen and brush; some change
 * these and do not put them back, so a drawing that follows another in the same picture must set
 * its own.
 */
#include "Ctrl/trend/TrendButtonPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <utility>

namespace qv {
namespace {

constexpr int kSide = 16;
const QColor kInk(0x30, 0x30, 0x30);

// A double arrow from a to b.
void DoubleArrow(QPainter& p, QPointF a, QPointF b) {
  p.drawLine(a, b);
  // d is the unit vector from a to b and n is perpendicular to it; the lower bound of 1 avoids
  // dividing by zero when both points coincide. From (8,1) to (8,15) the length is 14, d is (0,1)
  // and n is (-1,0), so the head at a has the corners (8,1), (5.5,4.5) and (10.5,4.5).
  const QPointF d = (b - a) / std::max(1.0, std::hypot(b.x() - a.x(), b.y() - a.y()));
  const QPointF n(-d.y(), d.x());
  // The direction is negated for b, so each head opens towards the middle of the line.
  for (const auto& [tip, dir] : {std::pair{a, d}, std::pair{b, -d}}) {
    const QPointF head[] = {tip, tip + 3.5 * dir + 2.5 * n, tip + 3.5 * dir - 2.5 * n};
    p.drawPolygon(head, 3);
  }
}

// A magnifier with "+" or "-" and the factor beside it.
void Magnifier(QPainter& p, bool magnify, int factor) {
  // The white filling keeps the sign inside the lens visible against the ink.
  p.setBrush(Qt::white);
  p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
  p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
  p.drawLine(QPointF(3.5, 6), QPointF(8.5, 6));
  // The horizontal stroke alone is the minus; this one makes it a plus.
  if (magnify) p.drawLine(QPointF(6, 3.5), QPointF(6, 8.5));
  QFont font = p.font();
  font.setPixelSize(7);
  font.setBold(true);
  p.setFont(font);
  p.drawText(QRectF(9, 0, 7, 8), Qt::AlignCenter, QString::number(factor));
}

void Curves(QPainter& p) {
  const QColor colors[] = {QColor(0xFF, 0, 0), QColor(0, 0xA0, 0), QColor(0, 0, 0xFF)};
  for (int i = 0; i < 3; ++i) {
    p.setPen(QPen(colors[i], 1.5));
    // The rows lie at y = 4, 8 and 12, each with a short dash and a curve in the same colour.
    const int y = 4 + 4 * i;
    p.drawLine(1, y, 4, y);
    QPainterPath curve(QPointF(7, y + 1));
    curve.cubicTo(QPointF(9, y - 3), QPointF(12, y + 3), QPointF(15, y - 1));
    p.drawPath(curve);
  }
}

// A cog wheel: eight teeth round a ring.
void Gear(QPainter& p) {
  const QPointF centre(8, 8);
  for (int tooth = 0; tooth < 8; ++tooth) {
    // Saving and restoring keeps the rotations from adding up: tooth 2 stands at 90 degrees, not
    // at the sum of the turns before it.
    p.save();
    p.translate(centre);
    p.rotate(45.0 * tooth);
    p.drawRect(QRectF(-1.5, -7.5, 3, 3));
    p.restore();
  }
  p.drawEllipse(centre, 5, 5);
  // The white hub comes last, because the ink disc before it would cover it.
  p.setBrush(Qt::white);
  p.drawEllipse(centre, 2, 2);
}

}  // namespace

// A name that matches no branch gives a fully transparent icon, not a null one.
QIcon TrendButtonPicture(const QString& name) {
  QPixmap picture(kSide, kSide);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kInk, 1.2));
  p.setBrush(kInk);
  if (name == "cmdVOptimize") {
    DoubleArrow(p, QPointF(8, 1), QPointF(8, 15));
  } else if (name == "cmdHOptimize") {
    DoubleArrow(p, QPointF(1, 8), QPointF(15, 8));
  } else if (name == "cmdVHOptimize") {
    DoubleArrow(p, QPointF(2, 2), QPointF(14, 14));
    DoubleArrow(p, QPointF(14, 2), QPointF(2, 14));
  } else if (name == "chkLoop") {
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(2.5, 4.5, 11, 7));
    p.setPen(QPen(kInk, 1, Qt::DashLine));
    p.drawRect(QRectF(5.5, 6.5, 5, 3));
  } else if (name == "cmdZoomP5" || name == "cmdZoomP2" || name == "cmdZoomM2" || name == "cmdZoomM5") {
    // Position 7 holds the letter and position 8 the digit: "cmdZoomM5" gives a minus and the
    // factor 5. A new zoom name has to keep this layout.
    Magnifier(p, name.at(7) == 'P', name.at(8).digitValue());
  } else if (name == "cmdYScOpti") {
    p.drawLine(QPointF(3, 1), QPointF(3, 15));
    for (int y = 3; y <= 13; y += 5) p.drawLine(QPointF(1, y), QPointF(5, y));
    DoubleArrow(p, QPointF(10, 3), QPointF(10, 13));
  } else if (name == "cmdAssignment") {
    Curves(p);
  } else if (name == "cmdConfig") {
    Gear(p);
  }
  return QIcon(picture);
}

}  // namespace qv
