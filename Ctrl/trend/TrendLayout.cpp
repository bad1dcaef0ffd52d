/*
 * Computes the button and chart rectangles from the view and button sizes alone, keeping no state,
 * so equal sizes give equal places.
 */
#include "Ctrl/trend/TrendLayout.h"

namespace qv {

TrendLayout LayOutTrend(int width, int height, int bw, int bh) {
  TrendLayout l;
  const int bottom = height - bh;
  l.config = QRect(0, 0, bw, bh);
  l.assignment = QRect(0, bh, bw, bh);
  l.fitAll = QRect(0, bottom, bw, bh);
  l.fitY = QRect(0, bottom - bh, bw, bh);
  l.scaleY = QRect(0, bottom - 2 * bh, bw, bh);
  l.fitX = QRect(bw, bottom, bw, bh);
  // With width 400 and bw 20 the loop switch starts at 190, the reduce buttons at 170 and 150, the
  // magnify buttons at 210 and 230.
  const int loopLeft = (width - bw) / 2;
  l.loop = QRect(loopLeft, bottom, bw, bh);
  l.reduce2 = QRect(loopLeft - bw, bottom, bw, bh);
  l.reduce5 = QRect(loopLeft - 2 * bw, bottom, bw, bh);
  l.magnify2 = QRect(loopLeft + bw, bottom, bw, bh);
  l.magnify5 = QRect(loopLeft + 2 * bw, bottom, bw, bh);
  l.chart = QRect(bw, 0, width - bw, height - bh);
  l.chartVisible = width - bw > 0 && height - bh > 0;
  return l;
}

}  // namespace qv
