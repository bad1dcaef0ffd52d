#pragma once
// IDDDTMGUIManager: the GUI manager's own members beside the notifications. Controls register
// and unregister themselves and set themselves active while they have the focus; the business
// object sets the object that shows user messages and the frame's private-dialog permission.

#include <string>
#include <vector>

#include "interfaces/InterfacesFwd.h"
#include "platform/automation/Object.h"

namespace qv {

class IDDDTMGUIManager : public virtual Object {
public:
  ~IDDDTMGUIManager() override;

  // The control that has the input focus, or nullptr.
  virtual IDDDTMGUIPtr ActiveControl() = 0;
  virtual void SetActiveControl(const IDDDTMGUIPtr& Control) = 0;
  // The object that shows user messages (the modal-message object), or nullptr.
  virtual IDDDTMGUIPtr MessageControl() = 0;
  virtual void SetMessageControl(const IDDDTMGUIPtr& Control) = 0;
  // Read by the modal-message object; reset whenever a component model is set.
  virtual bool InplaceAcknowledge() = 0;
  virtual void SetInplaceAcknowledge(bool Value) = 0;
  // Whether the frame lets the DTM open its own dialogs.
  virtual void SetPrivateDialogsEnabled(bool Value) = 0;
  // The call-stack entries, outermost first ("No Trace Info Available!" while nothing failed).
  virtual std::vector<std::string> StackInformation() = 0;
  // Registers an object for the notifications (once; a second registration replaces the first).
  virtual void RegisterCtrl(const IDDDTMGUIPtr& Control) = 0;
  // Unregisters the object wherever it stands; nullptr unregisters every object.
  virtual void UnregisterCtrl(const IDDDTMGUIPtr& Control) = 0;
};

}  // namespace qv
