#pragma once
// The simulation view's switch ("picSimulation"): a window onto the switch strip, moved to the
// row of its state (off, pressed, on) and the column of its focus. A left release inside it, or
// Enter or Space, switches.

#include <QWidget>

#include <functional>

class QLabel;

namespace qv {

class SimulationSwitch : public QWidget {
public:
  explicit SimulationSwitch(QWidget* parent = nullptr);

  // Shows the pressed row, else the row of the state.
  void ShowState(bool on, bool pressed);
  // The strip's offset: (0 or -93, 0, -25 or -50).
  QPoint StripOffset() const;

  std::function<void()> toggle;

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  void Toggle();

  QLabel* strip_ = nullptr;
  bool on_ = false;
};

}  // namespace qv
