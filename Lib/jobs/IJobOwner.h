#pragma once
// What the job routines need of the business object that owns the job handler, besides its
// model provider face: its DTM state, its running ActiveX functions and its termination.

#include <string>
#include <vector>

#include "interfaces/dtm/IDtmStateHolder.h"
#include "interfaces/InterfacesFwd.h"

namespace qv {

class IJobOwner : public IDtmStateHolder {
public:
  // Invoke identifiers of the running ActiveX functions, in the order they opened.
  virtual std::vector<std::string> ActiveFunctionInvokeIds() = 0;
  // The models as they are now, without building one.
  virtual IDDComponentsPtr ExistingOfflineModel() = 0;
  virtual IDDComponentsPtr ExistingOnlineModel() = 0;
  // Brackets an upload (kind 0) or download (kind 1): the data-set lock, the online-action state
  // and, after a successful action, the data-set and storage states.
  virtual bool BeginOnlineAction(const std::string& InvokeID, std::int32_t Kind) = 0;
  virtual void EndOnlineAction(const std::string& InvokeID, std::int32_t Kind, bool Success) = 0;
  // The frame's user language code ("en" ...).
  virtual std::string LanguageCodeForJobs() = 0;
  // Takes the component models apart (also stops the job handler's pump).
  virtual void PrepareTermination() = 0;
};

}  // namespace qv
