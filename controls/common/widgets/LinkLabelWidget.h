#pragma once
// The window of a link label: paints the label's text itself in the window-text colour while the
// label is plain, in the link colour with a hand cursor once it is a link, and in the visited
// colour after a click. It grows to its text at the next paint after the text changed.

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include "controls/common/display/LinkLabel.h"

namespace qv::display {

class LinkLabelWidget : public QWidget {
public:
  explicit LinkLabelWidget(QWidget* parent = nullptr, std::shared_ptr<IHelpLauncher> launcher = DesktopLauncher());

  CLinkLabel& Label() { return label_; }
  void SetText(const std::string& text);
  void SetLink(const std::string& application, const std::string& target, const ObjectPtr& sdkObject);
  // The width and height of the text in the label's font.
  QSize TextExtent() const;
  // Called with each mouse move over the label (the control relays it to its tool tips).
  void SetMouseMoveHandler(std::function<void()> handler) { onMouseMove_ = std::move(handler); }
  QSize sizeHint() const override { return TextExtent(); }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

private:
  void UpdateCursor();

  CLinkLabel label_;
  bool autoSize_ = false;
  std::function<void()> onMouseMove_;
};

// A COLORREF (0x00BBGGRR) as a colour.
QColor FromColorRef(std::uint32_t color);
std::uint32_t ToColorRef(const QColor& color);

}  // namespace qv::display
