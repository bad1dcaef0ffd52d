#pragma once
// Where the trend view puts its eleven buttons and its chart, for a view of width x height pixels
// with buttons of bw x bh: configuration and curve assignment down the top left, the fit buttons
// up from the bottom left, the zoom row centred on the loop-zoom switch along the bottom. The chart
// fills the rest and is hidden when nothing of it fits.

#include <QRect>

namespace qv {

struct TrendLayout {
  QRect config, assignment;
  QRect fitAll, fitY, scaleY, fitX;
  QRect loop, reduce2, reduce5, magnify2, magnify5;
  QRect chart;
  bool chartVisible = true;
};

TrendLayout LayOutTrend(int width, int height, int bw, int bh);

}  // namespace qv
