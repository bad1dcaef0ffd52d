#pragma once
// The widgets of one display item in its display's grid.

#include <QObject>

class QWidget;

namespace qv {

class ItemRow : public QObject {
public:
  // Shows what the item's model holds.
  virtual void Update() = 0;
  virtual void Focus() = 0;
  // The widget that takes the focus and that scrolling brings into view.
  virtual QWidget* FocusWidget() const = 0;
};

}  // namespace qv
