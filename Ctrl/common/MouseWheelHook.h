#pragma once
// Wheel scrolling of the observe and simulation views: a hooked window's wheel events go to its
// view's handler (and no further); every other event passes on. A window is hooked once; a
// window that goes is forgotten.

class QScrollBar;
class QWidget;

namespace qv {

class IWheelView {
public:
  virtual ~IWheelView() = default;
  // One wheel turn: delta > 0 away from the user.
  virtual void HandleMouseWheel(int delta) = 0;
};

namespace MouseWheelHook {

void Install(QWidget* window, IWheelView* view);
void Remove(QWidget* window);
bool IsHooked(const QWidget* window);

// The views' step: one step of the scroll bar per turn, up for a turn away from the user; nothing
// while the scroll bar is hidden.
void ScrollOneStep(QScrollBar& bar, int delta);

}  // namespace MouseWheelHook
}  // namespace qv
