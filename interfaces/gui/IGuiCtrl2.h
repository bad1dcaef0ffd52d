#pragma once
// IGuiCtrl2: a started control's observed data.

#include "interfaces/FieldTypesFwd.h"
#include "platform/automation/Object.h"

namespace qv {

class IGuiCtrl2 : public virtual Object {
public:
  ~IGuiCtrl2() override;

  // Adds the definitions the control observes.
  virtual void CollectObservedData(const DDDataSetPtr& ObsData) = 0;
};

}  // namespace qv
