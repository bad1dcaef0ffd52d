#pragma once
// IDtmDocumentation: printable documentation of a function.

#include <string>

#include "platform/automation/Object.h"

namespace qv {

class IDtmDocumentation : public virtual Object {
public:
  // The documentation document for a function-call document.
  virtual std::string GetDocumentation(const std::string& functionCall) = 0;
};

}  // namespace qv
