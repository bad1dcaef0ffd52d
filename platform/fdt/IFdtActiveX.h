#pragma once
// IFdtActiveX: asks the frame to open or close a function's user-interface control.

#include <string>

#include "platform/automation/Object.h"

namespace qv {

class IFdtActiveX : public virtual Object {
public:
  // Asks the frame to open the control of the function-call document; True when the frame accepts.
  virtual bool OpenActiveXControlRequest(const std::string& systemTag, const std::string& functionCall) = 0;
  // Asks the frame to close the control opened under the invoke identifier.
  virtual bool CloseActiveXControlRequest(const std::string& invokeId) = 0;
};

}  // namespace qv
