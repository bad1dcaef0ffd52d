#pragma once
// IHostedWidget: a control created by ProgID that lives in a Qt window; the host places its widget.

#include "interfaces/displaystack/DisplayStackFwd.h"
#include "platform/automation/Object.h"

namespace qv {

class IHostedWidget : public virtual Object {
public:
  // The control's widget, or nullptr for a control without a window (a headless double).
  virtual QWidget* Widget() = 0;
};

}  // namespace qv
