#pragma once
// IModalMessage: the modal-message object's own members ("DtmCoreCtrl.clsModalMessage"): the FDT
// dialog provider it routes messages through when the frame shows them, and the DTM title.

#include <string>

#include "interfaces/InterfacesFwd.h"
#include "platform/automation/Object.h"

namespace qv {

class IModalMessage : public virtual Object {
public:
  ~IModalMessage() override = default;

  virtual IDDDTMGUIPtr fdtDialog() = 0;
  virtual void SetfdtDialog(const IDDDTMGUIPtr& Provider) = 0;
  virtual std::string DTMTitle() = 0;
  virtual void SetDTMTitle(const std::string& Title) = 0;
};

}  // namespace qv
