#pragma once
// The trend control's data without a window: up to twelve curves of sampled points, each drawn
// against one of six value scales (1..6, 0 = not shown), a time axis in OLE date days, the display
// switches the view turns off for an export, and the zoom and fit commands on these ranges. The
// curves keep their points themselves, up to a day of one-second samples each (the oldest go).

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qv {

struct TrendPoint {
  double time = 0;  // OLE date
  double value = 0;
  bool gapBefore = false;  // the curve was marked (offline) before this point: no line leads to it
};

struct TrendExtent {
  double timeMin = 0, timeMax = 0, valueMin = 0, valueMax = 0;
};

class TrendModel {
public:
  static constexpr int kCurveCount = 12;
  static constexpr int kScaleCount = 6;
  static constexpr std::size_t kMaxPoints = 86400;
  static constexpr double kSecond = 1.0 / 86400.0;
  static constexpr double kDefaultTimeSpan = 120 * kSecond;

  struct Curve {
    std::deque<TrendPoint> points;
    std::string name;
    int scale = 0;
    std::int32_t linkAttribute = 0;  // kept equal to its scale's attribute
    std::int32_t mark = 0;           // -1: marked offline; the next point starts a new line
    std::int32_t printIndex = -1;
    std::optional<double> pendingValue;
    bool gapPending = false;
  };
  struct Scale {
    std::string caption;
    std::int32_t linkAttribute = 0;
    double fullMin = -1000000, fullMax = 1000000;
    double visibleMin = 0, visibleMax = 100;
  };
  // Display switches; a state word packs them for an export and back.
  struct Display {
    bool curveButtons = true, followModeButton = true, dockingScales = true, ruler = true;
    bool zoomEnabled = false, userDialogEnabled = true, followMode = true;
    std::int32_t userLanguage = 9;
    std::int32_t borderStyle = 1;
  };

  TrendModel();

  // Called after every change outside a LockUpdate bracket (the window repaints).
  void SetChangedHandler(std::function<void()> handler) { changed_ = std::move(handler); }
  bool LockUpdate() const { return lockUpdate_; }
  void SetLockUpdate(bool value);

  // Points of a curve (67, 68, 69, 74, 78, 125, 126, 127).
  void ClearCurve(int curve);
  int PointCount(int curve) const;
  std::optional<double> PointTime(int curve, int index) const;
  std::optional<TrendExtent> CurveExtent(int curve) const;
  void SetNewPointValue(int curve, double value);
  // Appends a point at that time with the value set before; without one, the curve's line breaks.
  void SetNewPointTime(int curve, double time);
  std::int32_t Mark(int curve) const { return At(curve).mark; }
  void SetMark(int curve, std::int32_t value);

  // Curve attributes (119, 120, 130, 132).
  const std::string& CurveName(int curve) const { return At(curve).name; }
  void SetCurveName(int curve, const std::string& name);
  int CurveScale(int curve) const { return At(curve).scale; }
  void SetCurveScale(int curve, int scale);
  std::int32_t CurveLink(int curve) const { return At(curve).linkAttribute; }
  void SetCurveLink(int curve, std::int32_t value) { Ref(curve).linkAttribute = value; }
  std::int32_t PrintIndex(int curve) const { return At(curve).printIndex; }
  void SetPrintIndex(int curve, std::int32_t value) { Ref(curve).printIndex = value; }
  const std::deque<TrendPoint>& Points(int curve) const { return At(curve).points; }

  // Scales 1..6 (98-106, 111).
  const Scale& ScaleAt(int scale) const;
  void SetScaleCaption(int scale, const std::string& caption);
  void SetScaleLink(int scale, std::int32_t value) { ScaleRef(scale).linkAttribute = value; }
  void SetFullRange(int scale, double min, double max);
  void SetVisibleMin(int scale, double value);
  void SetVisibleMax(int scale, double value);
  bool ScaleHasData(int scale) const;
  std::optional<double> ScaleDataMin(int scale) const;
  std::optional<double> ScaleDataMax(int scale) const;

  // Time axis (42, 47, 48, 50).
  const std::string& TimeCaption() const { return timeCaption_; }
  void SetTimeCaption(const std::string& text);
  double TimeMin() const { return timeMin_; }
  double TimeMax() const { return timeMax_; }
  void SetTimeRange(double min, double max);
  // The time of the newest point of all curves (the visible end when there is none).
  double TimeDataMax() const;

  const Display& Switches() const { return display_; }
  void SetSwitches(const Display& display);
  std::int32_t StateWord() const;
  void RestoreStateWord(std::int32_t word);

  // The view's commands: every visible range zoomed about its centre by f (f < 1 magnifies),
  // the time axis fitted from `earliest` to the newest point, the scales with data fitted to it.
  void Zoom(double factor);
  void FitTime(double earliest);
  void FitScales();

  // The points of a curve within [t0, t1], at most two (lowest and highest) per of `columns`
  // equal time slices, in time order: what a plot of that width can show.
  std::vector<TrendPoint> ThinnedPoints(int curve, double t0, double t1, int columns) const;

private:
  const Curve& At(int curve) const;
  Curve& Ref(int curve);
  Scale& ScaleRef(int scale);
  std::optional<TrendExtent> ScaleExtent(int scale) const;  // values of the curves drawn against it
  void Changed();
  void Follow(double time);

  std::vector<Curve> curves_;
  std::vector<Scale> scales_;
  Display display_;
  std::string timeCaption_;
  double timeMin_ = 0, timeMax_ = 0;
  bool lockUpdate_ = false;
  bool changedWhileLocked_ = false;
  std::function<void()> changed_;
};

}  // namespace qv
