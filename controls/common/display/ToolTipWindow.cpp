/*
 * Decides what a hover tip says and when it appears, leaving timer and window to the caller. Relay
 * moves from idle to waiting to shown, and leaving the item resets it.
 */
#include "controls/common/display/ToolTipWindow.h"

#include <cstdlib>

namespace qv::display {

void CToolTipWindow::SetText(const std::string& text) {
  text_.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A backslash at the very end has no partner and is copied as it is.
    if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\')) {
      text_ += text[i + 1] == 'n' ? '\n' : '\\';
      ++i;
    } else {
      text_ += text[i];
    }
  }
}

std::string CToolTipWindow::TipText() const {
  if (text_.empty()) return extra_;
  if (extra_.empty()) return text_;
  return text_ + "\r\n\r\n" + extra_;
}

CToolTipWindow::Action CToolTipWindow::Relay(bool timerTick, bool cursorInside, std::int32_t x, std::int32_t y) {
  if (!cursorInside) {
    const bool wasActive = shown_ || timer_;
    shown_ = timer_ = false;
    rest_ = 0;
    return wasActive ? Action::Hide : Action::None;
  }
  if (shown_) return Action::None;
  if (!timer_) {
    timer_ = true;
    return Action::StartTimer;
  }
  if (!timerTick) return Action::None;
  // Compared with the stored position, which small moves do not update, so a slow drift still adds
  // up and restarts the rest.
  if (std::abs(x - lastX_) > 1 || std::abs(y - lastY_) > 1) {
    lastX_ = x, lastY_ = y;
    rest_ = 0;
    return Action::None;
  }
  if (++rest_ < 2) return Action::None;
  // Shown: the timer stops, it runs only while a hidden tip waits.
  shown_ = true;
  timer_ = false;
  return Action::Show;
}

TipRect CToolTipWindow::KeepOnScreen(TipRect tip, const TipRect& screen) {
  auto shift = [&tip](std::int32_t dx, std::int32_t dy) {
    tip.left += dx, tip.right += dx, tip.top += dy, tip.bottom += dy;
  };
  if (tip.bottom > screen.bottom) shift(0, screen.bottom - tip.bottom);
  if (tip.right > screen.right) shift(screen.right - tip.right, 0);
  // Top and left come last, so a tip larger than the screen keeps its upper left corner visible.
  if (tip.top < screen.top) shift(0, screen.top - tip.top);
  if (tip.left < screen.left) shift(screen.left - tip.left, 0);
  return tip;
}

}  // namespace qv::display
