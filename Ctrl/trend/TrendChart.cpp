/*
 * Rebuilds a chart from the trend model: old series and axes go, then a time axis, the value axes
 * in use and the curves are added. Refresh does this for the widget's own chart, and Render for a
 * temporary one in a private scene, so screen and export share one drawing path. Nothing here
 * watches the model, so a change in it shows only after another Refresh.
 */
#include "Ctrl/trend/TrendChart.h"

#include <QtCharts/QChart>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <QDateTime>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QPainter>

#include <array>
#include <vector>
#include <cmath>

#include "Ctrl/trend/TrendModel.h"

namespace qv {
namespace {

constexpr double kMsPerDay = 86400000.0;

const std::array<QColor, TrendModel::kScaleCount> kCurveColors = {QColor(0xC0, 0x00, 0x00), QColor(0x00, 0x80, 0x00),
                                                                  QColor(0x00, 0x00, 0xC0), QColor(0xC0, 0x80, 0x00),
                                                                  QColor(0x80, 0x00, 0x80), QColor(0x00, 0x80, 0x80)};

// An OLE date (local time) on the chart's time axis.
qint64 OleDateToMs(double date) {
  // Whole days count from 30 December 1899 and the fraction is the time of day: 2.25 is 1 January
  // 1900, 06:00.
  const double day = std::floor(date);
  const QDate calendarDay = QDate(1899, 12, 30).addDays(static_cast<qint64>(day));
  const QTime time =
      QTime::fromMSecsSinceStartOfDay(static_cast<int>(std::llround((date - day) * kMsPerDay)) % 86400000);
  return QDateTime(calendarDay, time).toMSecsSinceEpoch();
}

// Fills the chart with the model's scales and curves for a plot of about that width.
void Populate(QChart& chart, const TrendModel& model, int plotWidth) {
  // The series are deleted by the chart, but removeAxis hands the axis back to the caller, which
  // therefore has to delete it.
  chart.removeAllSeries();
  for (QAbstractAxis* axis : chart.axes()) {
    chart.removeAxis(axis);
    delete axis;
  }
  chart.legend()->setVisible(model.Switches().curveButtons);
  chart.legend()->setAlignment(Qt::AlignTop);

  auto* time = new QDateTimeAxis;
  time->setFormat("HH:mm:ss");
  time->setTitleText(QString::fromStdString(model.TimeCaption()));
  time->setGridLineVisible(model.Switches().ruler);
  const double t0 = model.TimeMin();
  // An empty or reversed time range gets the default span, so the axis never has zero width.
  const double t1 = model.TimeMax() > t0 ? model.TimeMax() : t0 + TrendModel::kDefaultTimeSpan;
  // One local-time conversion per picture; the points keep their distance from its start.
  const qint64 origin = OleDateToMs(t0);
  time->setRange(QDateTime::fromMSecsSinceEpoch(origin),
                 QDateTime::fromMSecsSinceEpoch(origin + static_cast<qint64>((t1 - t0) * kMsPerDay)));
  chart.addAxis(time, Qt::AlignBottom);

  std::array<QValueAxis*, TrendModel::kScaleCount> scales{};
  for (int curve = 0; curve < TrendModel::kCurveCount; ++curve) {
    const int s = model.CurveScale(curve);
    // Scale 0 means that the curve is not drawn. Scales count from 1, so scale s uses index s - 1
    // for its colour and axis.
    if (s == 0) continue;
    const QColor color = kCurveColors[static_cast<std::size_t>(s - 1)];
    // A reference into the array, so the axis made for the first curve on a scale is found again
    // by later ones. Two curves on scale 1 share one axis and also its colour, since the colour
    // belongs to the scale.
    auto*& axis = scales[static_cast<std::size_t>(s - 1)];
    if (!axis) {
      const auto& scale = model.ScaleAt(s);
      axis = new QValueAxis;
      axis->setRange(scale.visibleMin, scale.visibleMax);
      axis->setLabelFormat("%g");
      axis->setTitleText(QString::fromStdString(scale.caption));
      axis->setLinePenColor(color);
      axis->setLabelsColor(color);
      // Only the first scale draws grid lines, as those of several scales would lie across each
      // other.
      axis->setGridLineVisible(model.Switches().ruler && s == 1);
      // Odd scales stand on the left, even ones on the right.
      chart.addAxis(axis, s % 2 == 1 ? Qt::AlignLeft : Qt::AlignRight);
    }
    // One series per unbroken run of points, filled at once (a point at a time redraws each time).
    std::vector<QList<QPointF>> runs;
    for (const auto& p : model.ThinnedPoints(curve, t0, t1, plotWidth)) {
      // The first point opens a run even without a gap. Of three points with a gap before the
      // third, the runs hold two points and one, and no line crosses the gap.
      if (runs.empty() || p.gapBefore) runs.emplace_back();
      // The time axis counts in milliseconds: a point half a day after t0 lies at origin +
      // 43200000.
      runs.back().append(QPointF(static_cast<qreal>(origin) + (p.time - t0) * kMsPerDay, p.value));
    }
    for (std::size_t run = 0; run < runs.size(); ++run) {
      auto* series = new QLineSeries;
      series->setName(QString::fromStdString(model.CurveName(curve)));
      series->setPen(QPen(color, 2));
      series->replace(runs[run]);
      chart.addSeries(series);
      // An axis can be attached only after the series has been added to the chart.
      series->attachAxis(time);
      series->attachAxis(axis);
      // All runs of a curve carry the same name, so only the first keeps its legend marker;
      // otherwise the legend would repeat the curve for each run.
      if (run > 0) {
        for (auto* marker : chart.legend()->markers(series)) marker->setVisible(false);
      }
    }
  }
}

}  // namespace

TrendChart::TrendChart(std::shared_ptr<TrendModel> model, QWidget* parent)
    : QChartView(parent), model_(std::move(model)) {
  setRenderHint(QPainter::Antialiasing);
  chart()->setMargins(QMargins(2, 2, 2, 2));
  Refresh();
}

void TrendChart::Refresh() {
  // The width of the whole view stands in for that of the plot, and is at least 1 for the
  // thinning.
  Populate(*chart(), *model_, std::max(1, width()));
  setFrameShape(model_->Switches().borderStyle != 0 ? QFrame::StyledPanel : QFrame::NoFrame);
}

void TrendChart::Render(const TrendModel& model, QPainter& painter, const QRectF& target) {
  QGraphicsScene scene;
  auto* chart = new QChart;
  chart->setMargins(QMargins(2, 2, 2, 2));
  // The scene takes ownership of the chart and deletes it when this function ends.
  scene.addItem(chart);
  Populate(*chart, model, static_cast<int>(target.width()));
  chart->setGeometry(QRectF(QPointF(0, 0), target.size()));
  // The chart places its axes, legend and plot when its layout runs: outside a view that is now.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  if (chart->layout()) chart->layout()->activate();
  painter.setRenderHint(QPainter::Antialiasing);
  // Source and target have the same size, so the picture is not scaled; only its position changes
  // to that of the target.
  scene.render(&painter, target, QRectF(QPointF(0, 0), target.size()));
}

}  // namespace qv
