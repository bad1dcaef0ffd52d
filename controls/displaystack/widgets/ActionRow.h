#pragma once
// The widget of one action item in its display's grid: a link-like button for a sub-menu, method or
// edit display, or a text with a picture (a message) when the item is not clickable.

#include <QPointer>
#include <memory>

#include "controls/displaystack/DisplayItemModel.h"
#include "controls/displaystack/widgets/ItemRow.h"

class QGridLayout;
class QLabel;
class QPushButton;

namespace qv {

class DisplayModel;

class ActionRow : public ItemRow {
public:
  ActionRow(QGridLayout& grid, int row, std::weak_ptr<DisplayModel> display, std::shared_ptr<DisplayItemModel> item);
  ~ActionRow() override;

  void Update() override;
  void Focus() override;
  QWidget* FocusWidget() const override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:

  QPointer<QPushButton> button_;
  QPointer<QLabel> picture_;
  QPointer<QLabel> text_;
};

}  // namespace qv
