#pragma once
// IGuiManager: the GUI manager's notice that observed data changed.

#include "platform/automation/Object.h"

namespace qv {

class IGuiManager : public virtual Object {
public:
  ~IGuiManager() override;

  // A control's observed data changed: the observed sets are collected afresh.
  virtual void ObservedDataChangeEvent() = 0;
};

}  // namespace qv
