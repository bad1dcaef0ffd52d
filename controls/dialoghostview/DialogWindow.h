#pragma once
// DialogWindow: the display dialog's window. It holds the host windows of the dialog's controls and
// two scroll bars, and hands size changes, scroll requests, keys, the wheel and clicks to its dialog.

#include <cstdint>
#include <functional>

#include <QWidget>

class QScrollBar;

namespace qv::display {

struct DialogWindowEvents {
  std::function<void()> resized;
  // Scroll request of a bar (horizontal or not) with its code and the dragged position.
  std::function<void(bool horizontal, std::int32_t code, std::int32_t thumb)> scrolled;
  // True when the key scrolled.
  std::function<bool(int key, bool control)> keyPressed;
  // The wheel delta (positive away from the user).
  std::function<void(std::int32_t delta)> wheeled;
};

class DialogWindow : public QWidget {
public:
  explicit DialogWindow(DialogWindowEvents events);

  // The client area: the window without the bars shown.
  QSize ClientSize() const;
  void ShowBar(bool horizontal, bool shown);
  bool BarShown(bool horizontal) const;
  // Range (maximum without the page, as the bar counts it), page and position of a bar.
  void SetBar(bool horizontal, std::int32_t maximum, std::int32_t page);
  void SetBarPosition(bool horizontal, std::int32_t position);
  std::int32_t BarPosition(bool horizontal) const;

protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

private:
  void PlaceBars();
  QScrollBar* Bar(bool horizontal) const;

  DialogWindowEvents events_;
  QScrollBar* horizontal_;
  QScrollBar* vertical_;
  bool horizontalShown_ = false;
  bool verticalShown_ = false;
};

}  // namespace qv::display
