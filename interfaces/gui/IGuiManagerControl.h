#pragma once
// IGuiManagerControl: what the business object sets on a component model's GUI manager besides
// IDDDTMGUI: the object its user messages go to (or its maker), the frame's permission for private
// dialogs and the listeners it notifies.

#include <functional>

#include "interfaces/InterfacesFwd.h"
#include "platform/automation/Object.h"

namespace qv {

class IGuiManagerControl : public virtual Object {
public:
  ~IGuiManagerControl() override;

  virtual ObjectPtr MessageControl() = 0;
  virtual void SetMessageControl(const ObjectPtr& Control) = 0;
  // The message control is made when a user message is first shown: Maker is asked then, once,
  // and what it gives is the message control from there on (nothing: none). Until then
  // MessageControl() gives nothing.
  virtual void SetMessageControlMaker(std::function<ObjectPtr()> Maker) = 0;
  virtual void SetPrivateDialogsEnabled(bool Enabled) = 0;
  // Adds a listener (an IDDDTMGUI), removing an earlier registration of it first.
  virtual void RegisterCtrl(const ObjectPtr& Listener) = 0;
  virtual void UnregisterCtrl(const ObjectPtr& Listener) = 0;
};

}  // namespace qv
