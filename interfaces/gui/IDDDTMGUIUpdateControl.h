#pragma once
// IDDDTMGUIUpdateControl: suspends and resumes the updating of views during bulk work.

#include "platform/automation/Object.h"

namespace qv {

class IDDDTMGUIUpdateControl : public virtual Object {
public:
  ~IDDDTMGUIUpdateControl() override;

  // Whether view updates are suspended.
  virtual bool LockUpdate() = 0;
  // Suspends (true) or resumes (false) view updates.
  virtual void SetLockUpdate(bool Value) = 0;
  // Redraws the views with their current values.
  virtual void RefreshView() = 0;
};

}  // namespace qv
