#pragma once
// The simulation view's pictures, drawn: the switch strip (two columns, normal and focused, of
// three rows, off, pressed and on, each 93 x 25) and the fixed-current status strip (two rows,
// not fixed and fixed, each 120 x 25).

#include <QPixmap>

namespace qv::SimulationPictures {

constexpr int kSwitchWidth = 93, kSwitchHeight = 25;
constexpr int kStatusWidth = 120, kStatusHeight = 25;

QPixmap SwitchStrip();
QPixmap StatusStrip();

}  // namespace qv::SimulationPictures
