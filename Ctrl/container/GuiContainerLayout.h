#pragma once
// Geometry and button states of the GUI container without widgets (pixels): the places of a bottom
// bar's buttons, indicator and status start; which bar buttons are shown and enabled; and where the
// header, tab strip, views, bar and status bar go inside the container.

#include <cstdint>
#include <optional>

namespace qv::guicontainer {

// The online state that means connected.
inline constexpr std::int32_t kStateConnected = 100;

struct BarMetrics {
  int buttonWidth = 44, buttonHeight = 44;  // upload and the left-hand buttons
  int helpWidth = 44, printWidth = 44;
  int indicatorWidth = 124, indicatorHeight = 42;
};
BarMetrics BigBarMetrics();
BarMetrics SmallBarMetrics();

struct BarPlacement {
  int height = 0;
  int helpLeft = 0, printLeft = 0;
  int indicatorLeft = 0, indicatorTop = 0;
  int statusLeft = 0;
  bool setDefaultShown = false, reconnectShown = false, refreshShown = false;
};
// The bar layout for its inner width. onlineState is the online-state variable's value, when known.
BarPlacement PlaceBar(const BarMetrics& metrics, int innerWidth, bool printAvailable, bool onlineFunction,
                      std::optional<std::int32_t> onlineState);

struct ButtonState {
  bool shown = false;
  bool enabled = false;
};
struct BarStates {
  ButtonState setDefault, reconnect, refresh, print, help;
};
struct BarStateInput {
  bool onlineFunction = false;
  std::optional<std::int32_t> onlineState;
  bool printAvailable = false;
  bool printDisabledForFunction = false;
  bool privateDialogsEnabled = false;
  bool externalHelpFile = false;  // an external help file is set
  bool hasDtmHelp = false;
};
BarStates ComputeBarStates(const BarStateInput& input);

// Upload (1), download (2) or write (4) enabled for the selected view.
bool ActionEnabled(bool connected, bool viewIsOnline, std::int32_t actionType, std::int32_t actionBit);

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;
};

struct ContainerLayoutInput {
  int innerWidth = 0, innerHeight = 0;
  int tabCount = 0;
  std::int32_t style = 2;
  int tabBarHeight = 0;     // the tab strip above the views
  int headerHeight = -1;    // -1: no header
  int barHeight = 0;        // of the bar of the style
  int indicatorLeft = 0;    // of the bar of the style
  int statusStart = 0;      // m_SmallStatusLeft or m_BigStatusLeft
  int minClientWidth = 0, minClientHeight = 0;
};
struct ContainerLayout {
  int minWidth = 0, minHeight = 0;
  bool bigBarShown = false, smallBarShown = false;
  Rect bar;
  bool statusShown = false, statusMoved = false, statusDoubleHeight = false;
  Rect status;
  Rect tabs;        // the tab strip's rectangle
  bool tabsShown = false;
  Rect views;       // where the views go
};
ContainerLayout LayoutContainer(const ContainerLayoutInput& input);

}  // namespace qv::guicontainer
