#pragma once
// IFdtDialogProvider: the object that shows DD user messages as the frame's FDT user dialogs
// (through its IDDDTMGUI.ShowUserMessage) when the DTM may not open dialogs of its own.

#include "interfaces/InterfacesFwd.h"
#include "platform/automation/Object.h"

namespace qv {

class IFdtDialogProvider : public virtual Object {
public:
  ~IFdtDialogProvider() override;

  // The business object whose frame shows the dialogs.
  virtual void Initialize(const IFdtModelProviderPtr& ModelProvider) = 0;
  virtual IFdtModelProviderPtr ModelProvider() = 0;
  // True without a model provider, else whether the frame allows the DTM's own dialogs.
  virtual bool PrivateDialogsEnabled() = 0;
};

}  // namespace qv
