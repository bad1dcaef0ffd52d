#pragma once
// The state item of a display control: one of the shared state pictures over the item's own
// background, by picture index (-1 shows none). Its accessible text names the picture
// ("state(12)"), for tools that read window texts.

#include <QWidget>

#include <memory>

#include "controls/common/display/StateIcon.h"

namespace qv::display {

class StateIconPictures;

class StateIconWidget : public QWidget {
public:
  // Reports its width to the shared layout distances, so that the widest icon wins.
  explicit StateIconWidget(QWidget* parent = nullptr);
  ~StateIconWidget() override;

  void SetIcon(int index);
  int Icon() const { return icon_.Icon(); }
  const CStateIcon& State() const { return icon_; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  CStateIcon icon_;
  std::shared_ptr<const StateIconPictures> pictures_;
};

}  // namespace qv::display
