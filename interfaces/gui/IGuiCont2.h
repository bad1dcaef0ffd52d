#pragma once
// IGuiCont2: a GUI container's identity and the sets the GUI manager collects from it.

#include <cstdint>

#include "interfaces/FieldTypesFwd.h"
#include "platform/automation/Object.h"

namespace qv {

class IGuiCont2 : public virtual Object {
public:
  ~IGuiCont2() override;

  // The identifier of the thread that runs the container.
  virtual std::int32_t ThreadId() = 0;
  // The instance handle of the module that holds the container.
  virtual std::intptr_t hAppInstance() = 0;
  // Adds the refresh definitions of the started controls (nothing while locked).
  virtual void CollectRefreshData(const DDDataSetPtr& DynData) = 0;
  // Adds the observed definitions of the started controls (nothing while locked).
  virtual void CollectObservedData(const DDDataSetPtr& ObsData) = 0;
};

}  // namespace qv
