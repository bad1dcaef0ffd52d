/*
 * Computes where a scroll bar goes for a request and which keys make such a request. The functions
 * hold no state: the dialog passes in position, page and range and stores the result. Both
 * position functions first pick a target from the code and then round it to a step of a hundredth
 * of the page; only the vertical one also limits it to the range. Vertical and horizontal codes
 * share their numbers, so a code has a direction only together with the function or flag it is
 * used with.
 */
#include "controls/dialoghostview/DialogScrolling.h"

#include <Qt>
#include <algorithm>

namespace qv::display {

namespace {

// At least 1, so that the remainder in RoundDownBelow never divides by zero on pages under 100.
std::int32_t Step(std::int32_t page) { return std::max(page / 100, 1); }

// With step 4, 157 becomes 156. Positions from the limit on stay as they are, so the end can be
// reached exactly.
std::int32_t RoundDownBelow(std::int32_t pos, std::int32_t limit, std::int32_t step) {
  return pos < limit ? pos - pos % step : pos;
}

}  // namespace

std::int32_t VerticalScrollPosition(std::int32_t code, std::int32_t pos, std::int32_t page, ScrollRange range,
                                    bool shown, std::int32_t thumb) {
  const std::int32_t step = Step(page);
  const std::int32_t quarter = page / 4;
  switch (code) {
    case SB_LINEUP:
      pos = (pos <= range.minimum || pos < quarter) ? range.minimum : pos - quarter;
      break;
    case SB_LINEDOWN:
      pos = pos < range.maximum - page - step ? std::min(pos + quarter, range.maximum) : range.maximum;
      break;
    case SB_PAGEUP:
      pos = (pos <= range.minimum || pos < page) ? range.minimum : pos - page;
      break;
    case SB_PAGEDOWN:
      pos = pos < range.maximum ? std::min(pos + page, range.maximum) : range.maximum;
      break;
    case SB_THUMBTRACK:
      pos = thumb;
      break;
    case SB_TOP:
      pos = range.minimum;
      break;
    case SB_BOTTOM:
      pos = range.maximum;
      break;
    default:
      break;
  }
  // With page 400 and maximum 1000 the limit is 600: a line down from 550 gives 650 and is cut to
  // 600.
  const std::int32_t limit = range.maximum - page;
  pos = pos > limit ? limit : RoundDownBelow(pos, limit, step);
  // A page larger than the range makes the limit negative, which ends at 0 here, as does a hidden
  // bar.
  if (pos < 0 || !shown) pos = 0;
  return pos;
}

std::int32_t HorizontalScrollPosition(std::int32_t code, std::int32_t pos, std::int32_t page, ScrollRange range,
                                      std::int32_t thumb) {
  const std::int32_t step = Step(page);
  switch (code) {
    case SB_LINELEFT:
      pos = pos > page ? pos - page : range.minimum;
      break;
    case SB_LINERIGHT:
      pos = pos < range.maximum - page - step ? std::min(pos + page, range.maximum) : range.maximum;
      break;
    case SB_PAGELEFT:
      if (pos > range.minimum) pos = pos < page ? range.minimum : pos - page;
      break;
    case SB_PAGERIGHT:
      if (pos < range.maximum) pos = std::min(pos + page, range.maximum);
      break;
    case SB_THUMBTRACK:
      pos = thumb;
      break;
    case SB_LEFT:
      pos = range.minimum;
      break;
    case SB_RIGHT:
      pos = range.maximum;
      break;
    default:
      break;
  }
  return RoundDownBelow(pos, range.maximum - page, step);
}

std::optional<KeyScroll> KeyScrollRequest(int key, bool control) {
  // With Ctrl held only the arrows scroll; Page Up and Page Down give nothing.
  if (control) {
    switch (key) {
      case Qt::Key_Left:
        return KeyScroll{true, SB_LINELEFT};
      case Qt::Key_Up:
        return KeyScroll{false, SB_LINEUP};
      case Qt::Key_Right:
        return KeyScroll{true, SB_LINERIGHT};
      case Qt::Key_Down:
        return KeyScroll{false, SB_LINEDOWN};
      default:
        return std::nullopt;
    }
  }
  switch (key) {
    case Qt::Key_PageUp:
      return KeyScroll{false, SB_PAGEUP};
    case Qt::Key_PageDown:
      return KeyScroll{false, SB_PAGEDOWN};
    default:
      return std::nullopt;
  }
}

}  // namespace qv::display
