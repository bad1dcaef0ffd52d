/*
 * Holds the status bar's progress state and turns it into pixel positions. Layout reads that state
 * without changing it. A value of 0 or more and a running busy block exclude each other: SetValue
 * stops the block and AutoProgress then does nothing.
 */
#include "Ctrl/status/DTMStatusModel.h"

#include <cmath>

namespace qv {
namespace {

int Int(double value) { return static_cast<int>(std::floor(value)); }

}  // namespace

void DTMStatusModel::SetValue(double value) {
  value_ = value;
  if (value >= 0) autoPosition_ = -1;
}

void DTMStatusModel::AutoProgress() {
  if (value_ >= 0) return;
  if (autoPosition_ < 0) autoPosition_ = 0;
  StepAutoProgress(1);
}

void DTMStatusModel::StepAutoProgress(double step) {
  autoPosition_ += step;
  // Positions stay below 200, so 199 plus 1 starts again at 0.
  if (autoPosition_ >= 200) autoPosition_ -= 200;
}

DTMStatusGeometry DTMStatusModel::Layout(int insideWidth) const {
  DTMStatusGeometry g;
  g.height = doubleHeight_ ? 44 : 22;
  g.iconTop = -16 * statusIcon_;
  constexpr int iconLeft = 1, iconTop = 1, iconWidth = 35, iconHeight = 20;
  if (doubleHeight_) {
    g.barVisible = insideWidth > 2;
    g.barLeft = 1;
    g.barTop = iconTop + iconHeight + 2;
    g.barWidth = insideWidth - 2;
  } else {
    const int left = iconLeft + iconWidth + 2;
    g.barVisible = insideWidth > left;
    g.barLeft = left;
    g.barTop = 1;
    g.barWidth = insideWidth - left;
  }
  const int w = g.barWidth - kBarBorder * 2;  // the bar's inside
  if (!g.barVisible || w < 0) return g;
  if (value_ > 0) {
    g.fillVisible = true;
    g.fillWidth = value_ >= 100 ? w : Int(w * value_ / 100 + 0.5);
  }
  const double p = autoPosition_;
  if (p >= 0 && value_ < 0) {
    g.blockVisible = true;
    if (p > 100) {
      // Above 100 the position is mirrored for the way back: with w = 200, p = 150 gives x = 99,
      // the same as p = 50.
      const int x = Int(w * (100 - (p - 100)) / 100 + 0.5) - 1;
      g.blockLeft = x - 32 + 25;
      g.blockTop = -16;
    } else {
      const int x = Int(p * w / 100 + 0.5) - 1;
      g.blockLeft = x - 25;
      g.blockTop = 0;
    }
  }
  return g;
}

}  // namespace qv
