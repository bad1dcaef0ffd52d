#pragma once
// CToolTipWindow: the hover tool tip of a control's label or state icon, without its window: the
// text it shows and when it shows. The tip appears once the cursor has rested over its item for
// two ticks of a 250 ms timer and hides at the first message after the cursor left the item.

#include <cstdint>
#include <string>

namespace qv::display {

struct TipRect {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const TipRect&) const = default;
};

class CToolTipWindow {
public:
  static constexpr std::int32_t kTimerMs = 250;
  static constexpr std::int32_t kOffsetY = 25;
  static constexpr std::int32_t kMaxWidth = 270;

  enum class Action { None, StartTimer, Show, Hide };

  explicit CToolTipWindow(std::int32_t toolId) : toolId_(toolId) {}
  std::int32_t GetToolId() const { return toolId_; }

  // "\n" (backslash, n) becomes a line feed and "\\" one backslash; other backslashes stay.
  void SetText(const std::string& text);
  void SetExtraText(const std::string& text) { extra_ = text; }
  const std::string& Text() const { return text_; }
  // The text, an empty line and the extra text (either alone when the other is empty).
  std::string TipText() const;

  // One message relayed from the control: a timer tick of this tip or another message, with the
  // cursor inside the tip's item or not. The caller starts the timer, shows the tip at
  // (x, y + kOffsetY) or hides it and stops the timer as the action says.
  Action Relay(bool timerTick, bool cursorInside, std::int32_t x, std::int32_t y);
  bool Shown() const { return shown_; }
  bool TimerRunning() const { return timer_; }

  // The tip moved onto the screen, keeping its size.
  static TipRect KeepOnScreen(TipRect tip, const TipRect& screen);

private:
  std::int32_t toolId_;
  std::string text_, extra_;
  bool shown_ = false;
  bool timer_ = false;
  std::int32_t lastX_ = 0, lastY_ = 0, rest_ = 0;
};

}  // namespace qv::display
