// The trend at an hour of one-second samples on four curves: appending one sample to each curve,
// thinning a curve to a plot's width, and drawing the whole picture.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <cmath>

#include "Ctrl/trend/TrendChart.h"
#include "Ctrl/trend/TrendModel.h"
#include "interfaces/testing/widgets/OffscreenApplication.h"

namespace qv {
namespace {

constexpr int kCurves = 4;
constexpr int kHour = 3600;
constexpr double kT0 = 46000.5;

void FillHour(TrendModel& model) {
  for (int c = 0; c < kCurves; ++c) model.SetCurveScale(c, c + 1);
  for (int i = 0; i < kHour; ++i) {
    for (int c = 0; c < kCurves; ++c) {
      model.SetNewPointValue(c, 20 + c + std::sin(i / 30.0 + c));
      model.SetNewPointTime(c, kT0 + i * TrendModel::kSecond);
    }
  }
  model.SetTimeRange(kT0, kT0 + kHour * TrendModel::kSecond);
}

void BM_AppendSample(benchmark::State& state) {
  TrendModel model;
  FillHour(model);
  int i = kHour;
  for (auto _ : state) {
    for (int c = 0; c < kCurves; ++c) {
      model.SetNewPointValue(c, 21.5);
      model.SetNewPointTime(c, kT0 + i * TrendModel::kSecond);
    }
    ++i;
  }
}
BENCHMARK(BM_AppendSample);

void BM_ThinToPlotWidth(benchmark::State& state) {
  TrendModel model;
  FillHour(model);
  for (auto _ : state) {
    for (int c = 0; c < kCurves; ++c) {
      benchmark::DoNotOptimize(model.ThinnedPoints(c, model.TimeMin(), model.TimeMax(), 600));
    }
  }
}
BENCHMARK(BM_ThinToPlotWidth);

void BM_Repaint(benchmark::State& state) {
  testing::OffscreenApplication();
  TrendModel model;
  FillHour(model);
  QImage image(640, 480, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&image);
    TrendChart::Render(model, painter, QRectF(0, 0, 640, 480));
  }
}
BENCHMARK(BM_Repaint)->Unit(benchmark::kMillisecond);

// The same picture without points: what the chart itself costs.
void BM_RepaintEmpty(benchmark::State& state) {
  testing::OffscreenApplication();
  TrendModel model;
  for (int c = 0; c < kCurves; ++c) model.SetCurveScale(c, c + 1);
  QImage image(640, 480, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&image);
    TrendChart::Render(model, painter, QRectF(0, 0, 640, 480));
  }
}
BENCHMARK(BM_RepaintEmpty)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv
