/*
 * Computes where the simulation view's parts go from plain sizes; when the width is too small it
 * returns widenTo alone, with no positions set.
 */
#include "Ctrl/simulation/SimulationLayout.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

constexpr int kGap = 4;
constexpr int kScrollStep = 4;

}  // namespace

SimulationLayout LayOutSimulation(const SimulationLayoutInput& in) {
  SimulationLayout l;
  const int required = in.switchFrameWidth + in.statusFrameWidth + 12 + in.scrollWidth;
  if (required > in.innerWidth) {
    l.widenTo = required;
    return l;
  }
  int content = in.barGraphHeight + in.statusFrameHeight + 12;
  if (in.hasError) content = in.errorHeight + content + kGap;
  int right = in.innerWidth;
  int offset = 0;
  if (in.innerHeight < content) {
    l.scrollVisible = true;
    l.scrollLeft = in.innerWidth - in.scrollWidth;
    // The bar counts steps of 4 pixels: content 150 in a height of 100 gives 50 / 4 = 12.5, which
    // nearbyint rounds to the even 12 in the default rounding mode.
    l.scrollMax = static_cast<int>(std::nearbyint((content - in.innerHeight) / static_cast<double>(kScrollStep)));
    // The old position is clamped because the range may have shrunk since it was set.
    l.scrollValue = std::clamp(in.scrollValue, 0, l.scrollMax);
    offset = -kScrollStep * l.scrollValue;
    right = l.scrollLeft;
  }
  l.statusLeft = right - kGap - in.statusFrameWidth;
  l.statusTop = offset + kGap;
  l.switchLeft = kGap;
  l.switchTop = offset + kGap;
  l.barLeft = kGap;
  l.barTop = l.switchTop + in.switchFrameHeight + kGap;
  l.barWidth = right - 2 * kGap;
  l.errorVisible = in.hasError;
  l.errorLeft = kGap;
  l.errorTop = l.barTop + in.barGraphHeight + kGap;
  l.errorWidth = right - 2 * kGap;
  return l;
}

}  // namespace qv
