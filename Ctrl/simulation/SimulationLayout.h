#pragma once
// The simulation view's layout without a window: the switch frame at the left, the status frame
// at the right, the bar graph under them and the error line under the bar; a vertical scroll bar
// when the content is higher than the view.

namespace qv {

struct SimulationLayoutInput {
  int innerWidth = 0, innerHeight = 0;
  int switchFrameWidth = 110, switchFrameHeight = 57;
  int statusFrameWidth = 137, statusFrameHeight = 57;
  int barGraphHeight = 0;
  int errorHeight = 19;
  bool hasError = false;
  int scrollWidth = 17;
  int scrollValue = 0;
};

struct SimulationLayout {
  int widenTo = 0;  // > 0: the view widens its inner width to this first, and lays out again
  bool scrollVisible = false;
  int scrollLeft = 0, scrollMax = 0, scrollValue = 0;
  int switchLeft = 0, switchTop = 0;
  int statusLeft = 0, statusTop = 0;
  int barLeft = 0, barTop = 0, barWidth = 0;
  bool errorVisible = false;
  int errorLeft = 0, errorTop = 0, errorWidth = 0;
};

SimulationLayout LayOutSimulation(const SimulationLayoutInput& in);

}  // namespace qv
