#pragma once
// IItemControl: the window control of a display item or button. Action items and buttons use the
// common members; a parameter item's control is an IParameterEditor as well.

#include <cstdint>
#include <string>
#include <vector>

#include "interfaces/displaystack/DisplayStackFwd.h"
#include "platform/automation/Object.h"

namespace qv {

class IItemControl : public virtual Object {
public:
  // The key of the item (or button) in its list.
  virtual std::string name() = 0;
  virtual bool Visible() = 0;
  virtual void SetVisible(bool value) = 0;
  virtual bool Enabled() = 0;
  virtual void SetEnabled(bool value) = 0;
  // The text of an action item or button.
  virtual std::string Caption() = 0;
  virtual void SetCaption(const std::string& value) = 0;
  // The page that holds the control.
  virtual IDisplayPtr Parent() = 0;
  virtual void SetFocus() = 0;
  // Whether the control has the input focus.
  virtual bool HasFocus() = 0;
  // Adds an entry to the control's context menu; an entry of the same text is kept once.
  virtual void AddMenuItem(const std::string& text) = 0;
  virtual std::vector<std::string> MenuItems() = 0;
  // The tool tip of the control itself.
  virtual std::string ToolTipText() = 0;
  virtual void SetToolTipText(const std::string& value) = 0;
  // Picture of an action item (an index of the display's image source, 0 for none).
  virtual std::int32_t Icon() = 0;
  virtual void SetIcon(std::int32_t picture) = 0;
  // 0: an action item that is text only, not clickable; 1: clickable (the default).
  virtual std::int32_t ButtonMode() = 0;
  virtual void SetButtonMode(std::int32_t value) = 0;
  // A button that Enter presses.
  virtual bool Default() = 0;
  virtual void SetDefault(bool value) = 0;
};

}  // namespace qv
