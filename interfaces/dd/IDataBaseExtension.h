#pragma once
// IDataBaseExtension: the parameter database's data-set flags.

#include "platform/automation/Object.h"

namespace qv {

class IDataBaseExtension : public virtual Object {
public:
  ~IDataBaseExtension() override;

  // Marks the data set as changed (or not) since it was loaded or saved.
  virtual void SetIsDirty(bool Value) = 0;
  // Whether the data set changed since it was loaded or saved.
  virtual bool IsDirty() = 0;
  // Whether the offline data and the device data agree.
  virtual bool IsSynchronized() = 0;
  // Records whether the offline data and the device data agree.
  virtual void SetIsSynchronized(bool Value) = 0;
  // Whether writes of device variables go to the device at once.
  virtual bool SynchronousMode() = 0;
  // Switches synchronous online access (also written to "__KVX__OnlineMode").
  virtual void SetSynchronousMode(bool Value) = 0;
};

}  // namespace qv
