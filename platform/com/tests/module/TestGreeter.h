#pragma once
// The interface of the test module's classes.

#include <string>

#include "platform/automation/Object.h"

namespace qv::testing {

class ITestGreeter : public virtual Object {
public:
  virtual std::string Greet() const = 0;
};

}  // namespace qv::testing
