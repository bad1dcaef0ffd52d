#pragma once
// What the job routines need of the business object that owns the job handler, besides its
// model provider face: its DTM state, its running ActiveX functions and its termination.

#include <string>
#include <vector>

#include "interfaces/IDtmStateHolder.h"
#include "interfaces/InterfacesFwd.h"

namespace qv {

class IJobOwner : public IDtmStateHolder {
public:
  // Invoke identifiers of the running ActiveX functions, in the order they opened.
  virtual std::vector<std::string> ActiveFunctionInvokeIds() = 0;
  // The models as they are now, without building one.
  virtual IDDComponentsPtr ExistingOfflineModel() = 0;
  virtual IDDComponentsPtr ExistingOnlineModel() = 0;
  // Takes the component models apart (also stops the job handler's pump).
  virtual void PrepareTermination() = 0;
};

}  // namespace qv
