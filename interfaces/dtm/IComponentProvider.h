#pragma once
// IComponentProvider: a component model with its kernel information.

#include "interfaces/InterfacesFwd.h"
#include "platform/automation/Object.h"

namespace qv {

class IComponentProvider : public virtual Object {
public:
  ~IComponentProvider() override;

  // The component model.
  virtual IDDComponentsPtr ComponentsObject() = 0;
  // The device data model's kernel information.
  virtual IKernelInformationPtr InformationObject() = 0;
  // Whether the model's data agree with the device.
  virtual bool CheckForSynchronizedData() = 0;
};

}  // namespace qv
