#pragma once
// The status bar's state and geometry without widgets: the connection icon, the determinate
// progress (percent, below 0 none), the busy block that sweeps to and fro one step per call, and
// where the icon, the bar, the fill and the block lie for a given inside width (pixels).

#include <cstdint>

namespace qv {

// The status bar's pictures.
enum enumConnectionStatusIcon : std::int32_t {
  csiOffline = 0,
  csiNotConnected = 1,
  csiConnectionError = 2,
  csiConnected = 3,
  csiCommunicationError = 4,
};

struct DTMStatusGeometry {
  int height = 22;  // the control's only height
  bool barVisible = false;
  int barLeft = 0, barTop = 0, barWidth = 0;  // bar of height 20, inside 16
  bool fillVisible = false;
  int fillWidth = 0;
  bool blockVisible = false;
  int blockLeft = 0, blockTop = 0;  // 32 x 32 picture; top -16 shows its lower half
  int iconTop = 0;                  // the strip's top inside the icon box
};

class DTMStatusModel {
public:
  bool DoubleHeight() const { return doubleHeight_; }
  void SetDoubleHeight(bool value) { doubleHeight_ = value; }
  double Value() const { return value_; }
  // Stores the percent; 0 or more stops the busy block.
  void SetValue(double value);
  std::int32_t StatusIcon() const { return statusIcon_; }
  void SetStatusIcon(std::int32_t icon) { statusIcon_ = icon; }
  // A new text stops the busy block.
  void TextChanged() { autoPosition_ = -1; }
  // One step of the busy block while there is no determinate progress.
  void AutoProgress();
  double AutoPosition() const { return autoPosition_; }

  // The places for a control of that inside width.
  DTMStatusGeometry Layout(int insideWidth) const;

  static constexpr int kBarBorder = 2;  // the bar's frame on each side

private:
  void StepAutoProgress(double step);

  bool doubleHeight_ = false;
  double value_ = -1;
  std::int32_t statusIcon_ = csiOffline;
  double autoPosition_ = -1;
};

}  // namespace qv
