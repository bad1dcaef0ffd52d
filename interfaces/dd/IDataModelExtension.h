#pragma once
// IDataModelExtension: an optional wrapper installed in front of the device data model.

#include "interfaces/InterfacesFwd.h"
#include "platform/automation/Object.h"

namespace qv {

class IDataModelExtension : public virtual Object {
public:
  ~IDataModelExtension() override;

  // The device data model being wrapped.
  virtual ObjectPtr WrappedObject() = 0;
  // Sets the device data model to wrap.
  virtual void SetWrappedObject(const ObjectPtr& Value) = 0;
  // The wrapper is now in use for this business object.
  virtual void OpenPandorra(const IFdtModelProviderPtr& FDTModelProvider) = 0;
  // The component model is being terminated.
  virtual void ClosePandorra() = 0;
};

}  // namespace qv
