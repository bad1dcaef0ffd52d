#pragma once
// IDDDTMGUIManager: the GUI manager's own members beside the notifications and what the business
// object sets (IGuiManagerControl): controls set themselves active while they have the focus, the
// modal-message object reads InplaceAcknowledge, error displays read the call stack.

#include <string>
#include <vector>

#include "interfaces/gui/IGuiManagerControl.h"
#include "interfaces/InterfacesFwd.h"
#include "platform/automation/Object.h"

namespace qv {

class IDDDTMGUIManager : public IGuiManagerControl {
public:
  ~IDDDTMGUIManager() override;

  // The control that has the input focus, or nullptr.
  virtual IDDDTMGUIPtr ActiveControl() = 0;
  virtual void SetActiveControl(const IDDDTMGUIPtr& Control) = 0;
  // Read by the modal-message object; reset whenever a component model is set.
  virtual bool InplaceAcknowledge() = 0;
  virtual void SetInplaceAcknowledge(bool Value) = 0;
  // The call-stack entries, outermost first ("No Trace Info Available!" while nothing failed).
  virtual std::vector<std::string> StackInformation() = 0;
};

}  // namespace qv
