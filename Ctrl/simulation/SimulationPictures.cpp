/*
 * Paints the picture strips for the simulation view's switches and status lamps. SwitchStrip and
 * StatusStrip walk a grid of equal cells and hand each one to a draw helper, which works in strip
 * coordinates. Row and column stand for the state, so code that cuts out a cell depends on this
 * order.
 */
#include "Ctrl/simulation/SimulationPictures.h"

#include <QPainter>

namespace qv::SimulationPictures {
namespace {

// A rocker switch: a slot with the knob at the left (off) or right (on), labelled, pressed a
// little sunken; the focused column adds a dotted frame.
void DrawSwitch(QPainter& p, const QRect& cell, int row, bool focused) {
  // Row 0 is off, row 1 pressed and row 2 on. The pressed picture keeps the grey slot and the
  // "OFF" label, with the knob greyed and moved 4 pixels to the right.
  const bool on = row == 2;
  const bool pressed = row == 1;
  const QRect slot = cell.adjusted(3, 3, -3, -3);
  p.setPen(QColor(0x40, 0x40, 0x40));
  p.setBrush(on ? QColor(0x30, 0xB0, 0x30) : QColor(0xA0, 0xA0, 0xA0));
  p.drawRoundedRect(slot, 9, 9);
  const int knob = slot.height() - 4;
  const int knobLeft = on ? slot.right() - knob - 2 : pressed ? slot.left() + 6 : slot.left() + 2;
  p.setBrush(pressed ? QColor(0xC8, 0xC8, 0xC8) : Qt::white);
  p.drawEllipse(QRect(knobLeft, slot.top() + 2, knob, knob));
  QFont font = p.font();
  font.setPixelSize(10);
  font.setBold(true);
  p.setFont(font);
  p.setPen(on ? Qt::white : QColor(0x30, 0x30, 0x30));
  // The label takes the part of the slot that the knob leaves free: left of it when on, otherwise
  // right of it.
  const QRect text = on ? slot.adjusted(6, 0, -knob - 4, 0) : slot.adjusted(knob + 6, 0, -6, 0);
  p.drawText(text, Qt::AlignCenter, on ? "ON" : "OFF");
  if (focused) {
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    // A one pixel outline reaches one pixel past the rectangle's size, so it is shrunk to stay
    // inside the cell.
    p.drawRect(cell.adjusted(0, 0, -1, -1));
  }
}

// A lamp with its text: grey "not fixed", red "FIXED".
void DrawStatus(QPainter& p, const QRect& cell, bool fixed) {
  const QRect lamp(cell.left() + 4, cell.top() + 4, cell.height() - 8, cell.height() - 8);
  p.setPen(QColor(0x40, 0x40, 0x40));
  p.setBrush(fixed ? QColor(0xE0, 0x20, 0x20) : QColor(0x90, 0x90, 0x90));
  p.drawEllipse(lamp);
  QFont font = p.font();
  font.setPixelSize(11);
  font.setBold(fixed);
  p.setFont(font);
  p.setPen(fixed ? QColor(0xC0, 0x00, 0x00) : QColor(0x40, 0x40, 0x40));
  p.drawText(cell.adjusted(lamp.width() + 10, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
             fixed ? "FIXED" : "not fixed");
}

}  // namespace

QPixmap SwitchStrip() {
  QPixmap strip(2 * kSwitchWidth, 3 * kSwitchHeight);
  strip.fill(Qt::white);
  QPainter p(&strip);
  p.setRenderHint(QPainter::Antialiasing);
  for (int column = 0; column < 2; ++column) {
    for (int row = 0; row < 3; ++row) {
      DrawSwitch(p, QRect(column * kSwitchWidth, row * kSwitchHeight, kSwitchWidth, kSwitchHeight), row, column == 1);
    }
  }
  return strip;
}

// Row 0 is the "not fixed" lamp and row 1 the "FIXED" one.
QPixmap StatusStrip() {
  QPixmap strip(kStatusWidth, 2 * kStatusHeight);
  strip.fill(QColor(0xE0, 0xE0, 0xE0));
  QPainter p(&strip);
  p.setRenderHint(QPainter::Antialiasing);
  for (int row = 0; row < 2; ++row) DrawStatus(p, QRect(0, row * kStatusHeight, kStatusWidth, kStatusHeight), row == 1);
  return strip;
}

}  // namespace qv::SimulationPictures
