#pragma once
// IDtmParameter: the data set's parameters as an FDT parameter document.

#include <string>

#include "platform/automation/Object.h"

namespace qv {

class IDtmParameter : public virtual Object {
public:
  // The parameter document for a parameter path; "" when the DTM cannot give it now.
  virtual std::string GetParameters(const std::string& parameterPath) = 0;
  // Applies a parameter document to the data set; True when it was applied.
  virtual bool SetParameters(const std::string& parameterPath, const std::string& xmlDocument) = 0;
};

}  // namespace qv
