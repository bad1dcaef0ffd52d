/*
 * Works out positions and button states from plain numbers, without touching a widget. PlaceBar
 * arranges one bar from its metrics, and its indicator and status positions have matching inputs
 * in LayoutContainer, which divides the whole container. ComputeBarStates decides separately which
 * buttons are shown and enabled.
 */
#include "Ctrl/container/GuiContainerLayout.h"

#include <algorithm>

namespace qv::guicontainer {

BarMetrics BigBarMetrics() { return {}; }

BarMetrics SmallBarMetrics() {
  BarMetrics small;
  small.buttonWidth = 46;
  small.buttonHeight = 22;
  small.helpWidth = 22;
  small.printWidth = 22;
  small.indicatorWidth = 16;
  small.indicatorHeight = 16;
  return small;
}

// Places are worked out from the right edge inwards. With the big metrics, a width of 600 and a
// print button, help starts at 600 - 1 - 44 = 555, print at 511 and the indicator at 511 - 124 - 2
// = 385.
BarPlacement PlaceBar(const BarMetrics& m, int innerWidth, bool printAvailable, bool onlineFunction,
                      std::optional<std::int32_t> onlineState) {
  BarPlacement p;
  const int gap = m.buttonHeight - m.indicatorHeight;
  p.height = m.buttonHeight;
  p.helpLeft = innerWidth - 1 - m.helpWidth;
  int neighbour = p.helpLeft;
  if (printAvailable) {
    p.printLeft = p.helpLeft - m.printWidth;
    neighbour = p.printLeft;
  }
  p.indicatorLeft = neighbour - m.indicatorWidth - gap;
  p.indicatorTop = gap / 2;
  if (onlineFunction) {
    // An unknown state counts as not connected, so reconnect is shown.
    const bool connected = onlineState && *onlineState == kStateConnected;
    p.reconnectShown = !connected;
    p.refreshShown = connected;
    p.statusLeft = m.buttonWidth + 1;
  }
  p.setDefaultShown = !onlineFunction;
  if (p.setDefaultShown) p.statusLeft = m.buttonWidth + 1;
  return p;
}

BarStates ComputeBarStates(const BarStateInput& in) {
  BarStates s;
  const bool known = in.onlineState.has_value();
  const std::int32_t state = in.onlineState.value_or(0);
  s.setDefault = {!in.onlineFunction, !in.onlineFunction};
  // Reconnect is shown for an unknown state too, but can be pressed only in states 1, 2 and 3.
  s.reconnect = {in.onlineFunction && !(known && state == kStateConnected),
                 in.onlineFunction && known && (state == 1 || state == 2 || state == 3)};
  s.refresh = {in.onlineFunction && known && state == kStateConnected,
               in.onlineFunction && known && state == kStateConnected};
  s.print = {in.printAvailable, !in.printDisabledForFunction};
  s.help = {true, in.privateDialogsEnabled && (in.externalHelpFile || in.hasDtmHelp)};
  return s;
}

bool ActionEnabled(bool connected, bool viewIsOnline, std::int32_t actionType, std::int32_t actionBit) {
  return connected && viewIsOnline && (actionType & actionBit) != 0;
}

// For example, style 2 in 600 by 400 with a 44-pixel bar, no header and two tabs under a 20-pixel
// strip: the bar starts at 356, the tab area is 355 high, and the views start at 20 with a height
// of 335.
ContainerLayout LayoutContainer(const ContainerLayoutInput& in) {
  ContainerLayout out;
  const bool tabStrip = in.tabCount >= 2;
  const int extraHeight = in.barHeight + (tabStrip ? in.tabBarHeight : 0);
  int top = 0;
  if (in.headerHeight >= 0) top = in.headerHeight;
  out.minHeight = extraHeight + in.minClientHeight;
  out.minWidth = in.minClientWidth;
  int bottom = 0;
  switch (in.style) {
    case 0:
      bottom = in.innerHeight;
      break;
    case 1:
    case 2: {
      (in.style == 2 ? out.bigBarShown : out.smallBarShown) = true;
      out.bar = {0, in.innerHeight - in.barHeight, in.innerWidth, in.barHeight};
      bottom = out.bar.top;
      out.statusShown = true;
      // The status bar is placed only if at least two pixels remain before the indicator;
      // otherwise it is shown but not moved.
      if (in.indicatorLeft - 1 > in.statusStart) {
        out.statusMoved = true;
        out.statusDoubleHeight = in.style == 2;
        out.status = {in.statusStart, bottom, in.indicatorLeft - in.statusStart, in.style == 2 ? 44 : 22};
      }
      break;
    }
    default:
      // An unknown style leaves no room, so the tab and view heights become 0.
      bottom = 0;
      break;
  }
  const int room = bottom - top;
  out.tabs = {0, top, in.innerWidth, room < 1 ? 0 : room - 1};
  out.tabsShown = tabStrip;
  out.views = out.tabs;
  if (tabStrip) {
    out.views.top += in.tabBarHeight;
    out.views.height = std::max(0, out.views.height - in.tabBarHeight);
  }
  return out;
}

}  // namespace qv::guicontainer
