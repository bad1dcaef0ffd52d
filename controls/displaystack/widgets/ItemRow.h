#pragma once
// The widgets of one display item in its display's grid.

#include <QObject>
#include <memory>

#include "controls/displaystack/DisplayItemModel.h"

class QWidget;

namespace qv {

class DisplayModel;

class ItemRow : public QObject {
public:
  ItemRow(std::weak_ptr<DisplayModel> display, std::shared_ptr<DisplayItemModel> item)
      : display_(std::move(display)), item_(std::move(item)) {}

  // Shows what the item's model holds.
  virtual void Update() = 0;
  virtual void Focus() = 0;
  // The widget that takes the focus and that scrolling brings into view.
  virtual QWidget* FocusWidget() const = 0;

protected:
  // The item's position in its display; 0 once it is gone.
  std::int32_t Index() const;
  // What every item does with the events of its widgets: focus, context menu and keys. True when
  // the event is used up.
  bool ItemEvent(DisplayModel& display, QEvent& event);

  std::weak_ptr<DisplayModel> display_;
  std::shared_ptr<DisplayItemModel> item_;
};

}  // namespace qv
