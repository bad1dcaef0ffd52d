#pragma once
// JQMenu ("ZUVL__000Gui.JQMenu"): a control class of the menu bar's module with only the stock
// property Enabled and no behaviour of its own.

#include "platform/automation/Object.h"

namespace qv::display {

class IJQMenu : public virtual Object {
public:
  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
};

class JQMenu : public IJQMenu {
public:
  bool Enabled() const override { return enabled_; }
  void SetEnabled(bool enabled) override { enabled_ = enabled; }

private:
  bool enabled_ = true;
};

}  // namespace qv::display
