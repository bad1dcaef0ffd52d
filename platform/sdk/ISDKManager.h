#pragma once
// ISDKManager: the outside SDK manager a DTM instance may have. The DTM hands it its callback
// (the business object as IDtmSDK), attaches itself, restores and fetches the manager's persisted
// data and releases it; the manager's inner working is its own.

#include "platform/automation/Object.h"
#include "platform/automation/Variant.h"

namespace qv {

class ISDKManager : public virtual Object {
public:
  // The DTM callback (nullptr detaches it).
  virtual void SetDtmCallback(const ObjectPtr& Dtm) = 0;
  virtual void Attach(const ObjectPtr& BusinessObject) = 0;
  virtual void SetPersistentData(const Variant& Data) = 0;
  virtual Variant GetPersistentData() = 0;
  virtual void Release() = 0;
};

}  // namespace qv
