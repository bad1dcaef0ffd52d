#pragma once
// IHeaderFields: the variables that a header's fields show, so that a host can tell when their
// values have arrived.

#include <string>
#include <vector>

#include "platform/automation/Object.h"

namespace qv::display {

class IHeaderFields : public virtual Object {
public:
  ~IHeaderFields() override = default;
  // The ids of the variables the built fields observe, in field order; a field of a module has none.
  virtual std::vector<std::string> FieldVariables() const = 0;
};

}  // namespace qv::display
