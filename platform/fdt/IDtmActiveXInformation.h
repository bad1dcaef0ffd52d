#pragma once
// IDtmActiveXInformation: which user-interface control the frame creates for a function.

#include <string>

#include "platform/automation/Object.h"

namespace qv {

class IDtmActiveXInformation : public virtual Object {
public:
  // The class identifier of the function's control, without braces; "" when it has none.
  virtual std::string GetActiveXGuid(const std::string& functionCall) = 0;
  // The ProgID of the function's control; "" when it has none.
  virtual std::string GetActiveXProgId(const std::string& functionCall) = 0;
};

}  // namespace qv
