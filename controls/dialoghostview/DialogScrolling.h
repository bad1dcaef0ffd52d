#pragma once
// The display dialog's scroll arithmetic: the new position of a bar for a scroll request, and the
// keys that scroll.

#include <cstdint>
#include <optional>

namespace qv::display {

// Scroll request codes of a bar (the low word of a scroll message's wParam).
enum ScrollCode : std::int32_t {
  SB_LINEUP = 0,
  SB_LINELEFT = 0,
  SB_LINEDOWN = 1,
  SB_LINERIGHT = 1,
  SB_PAGEUP = 2,
  SB_PAGELEFT = 2,
  SB_PAGEDOWN = 3,
  SB_PAGERIGHT = 3,
  SB_THUMBPOSITION = 4,
  SB_THUMBTRACK = 5,
  SB_TOP = 6,
  SB_LEFT = 6,
  SB_BOTTOM = 7,
  SB_RIGHT = 7,
  SB_ENDSCROLL = 8
};

struct ScrollRange {
  std::int32_t minimum = 0;
  std::int32_t maximum = 0;
};

// pos the bar's position, page the client height, shown whether the bar is shown, thumb the
// dragged position. Quarter pages by line, whole pages by page, kept within 0 and maximum - page.
std::int32_t VerticalScrollPosition(std::int32_t code, std::int32_t pos, std::int32_t page, ScrollRange range,
                                    bool shown, std::int32_t thumb);
// The same across, by whole client widths; not clamped.
std::int32_t HorizontalScrollPosition(std::int32_t code, std::int32_t pos, std::int32_t page, ScrollRange range,
                                      std::int32_t thumb);

struct KeyScroll {
  bool horizontal = false;
  std::int32_t code = 0;
};

// Ctrl with an arrow key scrolls a line; Page Up and Page Down a page. key is a Qt key code.
std::optional<KeyScroll> KeyScrollRequest(int key, bool control);

}  // namespace qv::display
