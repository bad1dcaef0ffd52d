#pragma once
// IDtmActiveXControl: a function's user-interface control as the frame drives it.

#include <memory>
#include <string>

#include "platform/automation/Object.h"

namespace qv {

class IDtm;

class IDtmActiveXControl : public virtual Object {
public:
  // Starts the function of the function-call document for the DTM; True when the control took it.
  virtual bool Init(const std::string& invokeId, const std::string& functionCall, const std::shared_ptr<IDtm>& dtm) = 0;
  // Asks the control to close; True when it has closed or will close by itself.
  virtual bool PrepareToRelease() = 0;
};

}  // namespace qv
