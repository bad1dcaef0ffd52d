#pragma once
// The trend control's window: a chart of the trend model's curves, each drawn against its value
// scale, over the time axis. Each repaint draws at most two points per pixel column of the plot.
// Render draws the same picture into any painter (the image export), without a window.

#include <QtCharts/QChartView>

#include <memory>

class QPainter;

namespace qv {

class TrendModel;

class TrendChart : public QChartView {
public:
  explicit TrendChart(std::shared_ptr<TrendModel> model, QWidget* parent = nullptr);

  // Draws the model anew (after a change outside a LockUpdate bracket).
  void Refresh();
  // The model's picture at that size into the painter.
  static void Render(const TrendModel& model, QPainter& painter, const QRectF& target);

private:
  std::shared_ptr<TrendModel> model_;
};

}  // namespace qv
