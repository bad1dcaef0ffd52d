/*
 * Stores the sampled curves, the value scales and the visible ranges, and reports modifications
 * through one handler. A sample arrives in two steps, value then time; the second step appends the
 * point, trims the oldest ones and may move the time window. Setters that affect the picture end
 * in Changed, which calls the handler at once or, under a lock, remembers one notice for the
 * unlock. Range queries and thinning rely on each curve's points being in time order.
 */
#include "Ctrl/trend/TrendModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/com/errors/ComError.h"

namespace qv {
namespace {

constexpr const char* kSource = "TrendModel";

// State word bits of the display switches.
enum : std::int32_t {
  // The state word carries these five switches; the other Display members are left as they are by
  // a restore.
  kCurveButtonsBit = 1,
  kFollowModeButtonBit = 2,
  kDockingScalesBit = 4,
  kRulerBit = 8,
  kBorderBit = 16,
};

}  // namespace

TrendModel::TrendModel() : curves_(kCurveCount), scales_(kScaleCount) {}

// Curves count from 0 while scales count from 1, so scale 1 sits at index 0 of scales_. Both
// lookups throw E_INVALIDARG outside their range.
const TrendModel::Curve& TrendModel::At(int curve) const {
  if (curve < 0 || curve >= kCurveCount) throw ComError(E_INVALIDARG, kSource, "No curve " + std::to_string(curve));
  return curves_[static_cast<std::size_t>(curve)];
}

// Dropping const is allowed here because Ref itself runs on a non-const model; the range check
// stays in one place.
TrendModel::Curve& TrendModel::Ref(int curve) { return const_cast<Curve&>(At(curve)); }

const TrendModel::Scale& TrendModel::ScaleAt(int scale) const {
  if (scale < 1 || scale > kScaleCount) throw ComError(E_INVALIDARG, kSource, "No scale " + std::to_string(scale));
  return scales_[static_cast<std::size_t>(scale - 1)];
}

TrendModel::Scale& TrendModel::ScaleRef(int scale) { return const_cast<Scale&>(ScaleAt(scale)); }

void TrendModel::Changed() {
  if (lockUpdate_) {
    changedWhileLocked_ = true;
  } else if (changed_) {
    changed_();
  }
}

// The lock is a flag, not a counter: the first unlock ends nested brackets. Many changes under the
// lock yield one notice, and the pending flag falls before the handler runs.
void TrendModel::SetLockUpdate(bool value) {
  lockUpdate_ = value;
  if (!value && changedWhileLocked_) {
    changedWhileLocked_ = false;
    Changed();
  }
}

void TrendModel::ClearCurve(int curve) {
  Curve& c = Ref(curve);
  if (c.points.empty() && !c.gapPending) return;
  c.points.clear();
  c.gapPending = false;
  Changed();
}

int TrendModel::PointCount(int curve) const { return static_cast<int>(At(curve).points.size()); }

std::optional<double> TrendModel::PointTime(int curve, int index) const {
  const auto& points = At(curve).points;
  if (index < 0 || index >= static_cast<int>(points.size())) return std::nullopt;
  return points[static_cast<std::size_t>(index)].time;
}

std::optional<TrendExtent> TrendModel::CurveExtent(int curve) const {
  const auto& points = At(curve).points;
  if (points.empty()) return std::nullopt;
  // The times come from the first and last point, which holds as long as samples are appended in
  // time order; the values need the full scan.
  TrendExtent extent{points.front().time, points.back().time, points.front().value, points.front().value};
  for (const auto& p : points) {
    extent.valueMin = std::min(extent.valueMin, p.value);
    extent.valueMax = std::max(extent.valueMax, p.value);
  }
  return extent;
}

void TrendModel::SetNewPointValue(int curve, double value) { Ref(curve).pendingValue = value; }

void TrendModel::SetNewPointTime(int curve, double time) {
  Curve& c = Ref(curve);
  // A missing, NaN or infinite value stores no point but leaves gapPending set, so the next real
  // point begins a new line.
  if (!c.pendingValue || !std::isfinite(*c.pendingValue)) {
    c.pendingValue.reset();
    c.gapPending = true;
    return;
  }
  c.points.push_back({time, *c.pendingValue, c.gapPending});
  c.pendingValue.reset();
  c.gapPending = false;
  // A stored point ends the offline mark, while the break path above leaves the mark as it was.
  c.mark = 0;
  while (c.points.size() > kMaxPoints) c.points.pop_front();
  Follow(time);
  Changed();
}

void TrendModel::SetMark(int curve, std::int32_t value) { Ref(curve).mark = value; }

// In follow mode the time window keeps its width and moves so that the newest point shows.
void TrendModel::Follow(double time) {
  // Equal ends mean that no window has been set yet, so the first point opens one that starts at
  // its own time.
  if (timeMin_ == timeMax_) {
    timeMin_ = time;
    timeMax_ = time + kDefaultTimeSpan;
  } else if (display_.followMode && time > timeMax_) {
    // Both ends move by the same amount: a window of 0 to 120 s and a point at 125 s give 5 to 125
    // s.
    const double shift = time - timeMax_;
    timeMin_ += shift;
    timeMax_ += shift;
  }
}

void TrendModel::SetCurveName(int curve, const std::string& name) {
  Ref(curve).name = name;
  Changed();
}

void TrendModel::SetCurveScale(int curve, int scale) {
  // The scale is checked before the curve is touched, so a bad number throws and changes nothing;
  // 0 detaches the curve and needs no scale.
  if (scale != 0) ScaleAt(scale);
  Ref(curve).scale = scale;
  Changed();
}

void TrendModel::SetScaleCaption(int scale, const std::string& caption) {
  ScaleRef(scale).caption = caption;
  Changed();
}

void TrendModel::SetFullRange(int scale, double min, double max) {
  Scale& s = ScaleRef(scale);
  s.fullMin = min;
  s.fullMax = max;
  Changed();
}

void TrendModel::SetVisibleMin(int scale, double value) {
  ScaleRef(scale).visibleMin = value;
  Changed();
}

void TrendModel::SetVisibleMax(int scale, double value) {
  ScaleRef(scale).visibleMax = value;
  Changed();
}

bool TrendModel::ScaleHasData(int scale) const { return ScaleDataMin(scale).has_value(); }

std::optional<TrendExtent> TrendModel::ScaleExtent(int scale) const {
  // Called for its range check, so a bad scale number throws instead of looking like a scale
  // without data.
  ScaleAt(scale);
  std::optional<TrendExtent> result;
  for (int i = 0; i < kCurveCount; ++i) {
    if (curves_[static_cast<std::size_t>(i)].scale != scale) continue;
    const auto extent = CurveExtent(i);
    if (!extent) continue;
    if (!result) {
      result = extent;
      continue;
    }
    // Just the value bounds are merged; the times remain those of the first curve found, and the
    // callers here read values alone.
    result->valueMin = std::min(result->valueMin, extent->valueMin);
    result->valueMax = std::max(result->valueMax, extent->valueMax);
  }
  return result;
}

std::optional<double> TrendModel::ScaleDataMin(int scale) const {
  const auto extent = ScaleExtent(scale);
  return extent ? std::optional<double>(extent->valueMin) : std::nullopt;
}

std::optional<double> TrendModel::ScaleDataMax(int scale) const {
  const auto extent = ScaleExtent(scale);
  return extent ? std::optional<double>(extent->valueMax) : std::nullopt;
}

void TrendModel::SetTimeCaption(const std::string& text) {
  timeCaption_ = text;
  Changed();
}

void TrendModel::SetTimeRange(double min, double max) {
  timeMin_ = min;
  timeMax_ = max;
  Changed();
}

double TrendModel::TimeDataMax() const {
  std::optional<double> newest;
  for (const auto& c : curves_) {
    if (!c.points.empty()) newest = std::max(newest.value_or(c.points.back().time), c.points.back().time);
  }
  return newest.value_or(timeMax_);
}

void TrendModel::SetSwitches(const Display& display) {
  display_ = display;
  Changed();
}

std::int32_t TrendModel::StateWord() const {
  return (display_.curveButtons ? kCurveButtonsBit : 0) | (display_.followModeButton ? kFollowModeButtonBit : 0) |
         (display_.dockingScales ? kDockingScalesBit : 0) | (display_.ruler ? kRulerBit : 0) |
         (display_.borderStyle != 0 ? kBorderBit : 0);
}

void TrendModel::RestoreStateWord(std::int32_t word) {
  display_.curveButtons = (word & kCurveButtonsBit) != 0;
  display_.followModeButton = (word & kFollowModeButtonBit) != 0;
  display_.dockingScales = (word & kDockingScalesBit) != 0;
  display_.ruler = (word & kRulerBit) != 0;
  display_.borderStyle = (word & kBorderBit) != 0 ? 1 : 0;
  Changed();
}

void TrendModel::Zoom(double factor) {
  const auto zoom = [factor](double& lo, double& hi) {
    // The centre stays fixed: 0 to 100 becomes 25 to 75 with factor 0.5 and -50 to 150 with factor
    // 2.
    const double c = (lo + hi) / 2;
    const double d = (hi - lo) / 2 * factor;
    lo = c - d;
    hi = c + d;
  };
  for (auto& s : scales_) zoom(s.visibleMin, s.visibleMax);
  zoom(timeMin_, timeMax_);
  Changed();
}

void TrendModel::FitTime(double earliest) {
  // Without any points TimeDataMax returns the present end, so only the start of the window moves.
  timeMax_ = TimeDataMax();
  timeMin_ = earliest;
  Changed();
}

void TrendModel::FitScales() {
  for (int s = 1; s <= kScaleCount; ++s) {
    const auto low = ScaleDataMin(s);
    const auto high = ScaleDataMax(s);
    // A scale without data keeps its visible range.
    if (!low || !high) continue;
    ScaleRef(s).visibleMax = *high;
    ScaleRef(s).visibleMin = *low;
  }
  Changed();
}

// Binary search picks the points in the interval, then each time slice is reduced to its extremes
// so that short peaks survive. For example, 3600 points over 600 columns exceed the 1200 that may
// remain and are thinned; 1200 or fewer are returned whole.
std::vector<TrendPoint> TrendModel::ThinnedPoints(int curve, double t0, double t1, int columns) const {
  const auto& points = At(curve).points;
  const auto begin =
      std::lower_bound(points.begin(), points.end(), t0, [](const TrendPoint& p, double t) { return p.time < t; });
  const auto end = std::upper_bound(begin, points.end(), t1, [](double t, const TrendPoint& p) { return t < p.time; });
  const auto count = end - begin;
  if (columns <= 0 || t1 <= t0 || count <= 2 * columns) return {begin, end};
  std::vector<TrendPoint> result;
  result.reserve(static_cast<std::size_t>(columns) * 2);
  const double width = (t1 - t0) / columns;
  const auto columnOf = [&](const TrendPoint& p) {
    // A point exactly at t1 would fall into slice number `columns`, so it is counted in the last
    // one.
    return std::min(columns - 1, static_cast<int>((p.time - t0) / width));
  };
  auto it = begin;
  while (it != end) {
    const int column = columnOf(*it);
    auto low = it, high = it;
    bool gap = it->gapBefore;
    // The inner loop takes at least the point that named the slice, so the outer loop always
    // advances.
    for (; it != end && columnOf(*it) == column; ++it) {
      if (it->value < low->value) low = it;
      if (it->value > high->value) high = it;
      gap = gap || it->gapBefore;
    }
    auto first = low->time <= high->time ? *low : *high;
    auto second = low->time <= high->time ? *high : *low;
    // A break anywhere in the slice moves to its first kept point; otherwise it would vanish
    // together with a dropped point.
    first.gapBefore = gap;
    second.gapBefore = false;
    result.push_back(first);
    // A slice with one point, or with equal values throughout, adds a single point.
    if (low != high) result.push_back(second);
  }
  return result;
}

}  // namespace qv
