/*
 * Holds what action and parameter rows share: finding the item's current position and turning
 * focus, menu and key events into calls for the display's model.
 */
#include "controls/displaystack/widgets/ItemRow.h"

#include <QContextMenuEvent>

#include "controls/displaystack/DisplayModel.h"
#include "controls/displaystack/widgets/UserInput.h"

namespace qv {

std::int32_t ItemRow::Index() const {
  auto display = display_.lock();
  return display ? display->ItemList()->IndexOf(item_) : 0;
}

bool ItemRow::ItemEvent(DisplayModel& display, QEvent& event) {
  switch (event.type()) {
    case QEvent::FocusIn:
      display.FocusItem(Index());
      // Not used up, so the widget still handles its own focus change.
      return false;
    case QEvent::ContextMenu:
      ShowItemMenu(display, Index(), item_->ControlModel()->MenuItems(),
                   static_cast<QContextMenuEvent&>(event).globalPos());
      return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      return ForwardKey(display, event);
    default:
      return false;
  }
}

}  // namespace qv
