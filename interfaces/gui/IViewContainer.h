#pragma once
// IViewContainer: what a GUI container offers the views it starts beside IGuiContainer: the control
// that has the focus in a view (the parameter view sets it while an item is edited) and the flag
// of a focus change the container makes itself.

#include "platform/automation/Object.h"

namespace qv {

class IViewContainer : public virtual Object {
public:
  ~IViewContainer() override = default;

  virtual ObjectPtr ActiveCtrl() = 0;
  virtual void SetActiveCtrl(const ObjectPtr& Control) = 0;
  virtual bool TemporaryFocusChange() = 0;
  virtual void SetTemporaryFocusChange(bool Value) = 0;
};

}  // namespace qv
