#pragma once
// "DtmCoreCtrl.ctrlSliderButton": the slider's thumb, a small button with an editable value box.
// A changed text the owner accepts waits 3 seconds unchanged (a countdown shows the seconds left)
// and is then confirmed; the colours tell confirmed (black on yellow), waiting (blue on white)
// and refused (red on white) texts apart. Mouse events on the thumb go to the owner while enabled.

#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

class QLabel;
class QLineEdit;

namespace qv {

class SliderButton : public QWidget {
public:
  enum class TextState { Confirmed, Pending, Refused };
  enum class MouseAction { Down, Move, Up };
  static constexpr int kTickMs = 200;
  static constexpr int kConfirmSeconds = 3;

  explicit SliderButton(QWidget* parent = nullptr);
  ~SliderButton() override;

  bool Enabled() const;
  // Enables or disables the value box and its timer, then sets the colours.
  void SetEnabled(bool value);
  std::string ValueText() const;
  // Sets the text when it differs; that runs the change handling.
  void SetValueText(const std::string& text);
  // The text becomes the confirmed one, shown black on yellow.
  void SetValue(const std::string& text);

  TextState State() const;
  const std::string& ConfirmedText() const { return confirmedText_; }
  // The countdown shown ("3", "2", "1"), empty while hidden.
  QString Countdown() const;
  QColor TextColor() const;
  QColor BackColor() const;

  // The owner's handlers: whether a text is acceptable, a confirmed text, a mouse event (buttons
  // held, x and y in the thumb's pixels).
  std::function<bool(const std::string&)> validateValue;
  std::function<void(const std::string&)> valueChange;
  std::function<void(MouseAction, Qt::MouseButtons, int x, int y)> mouse;

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void TextChanged();
  void Tick();
  void UpdateColors();
  void SetColors(const QColor& text, const QColor& back);
  void Mouse(MouseAction action, QMouseEvent* event);

  QLineEdit* txtValue_ = nullptr;
  QLabel* lblTimer_ = nullptr;
  int timerId_ = 0;
  std::string confirmedText_;
  std::int64_t editTick_ = 0;
  bool pendingChange_ = false;
  bool invalidText_ = false;
};

}  // namespace qv
