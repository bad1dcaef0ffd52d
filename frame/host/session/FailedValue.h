#pragma once
// The first value a request left failed in the DTM's online model, with the command that carries
// it and the cause, so that a subcommand ends by the rule of a failed request and names both.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frame/host/common/ReadFailure.h"
#include "interfaces/InterfacesFwd.h"

namespace qv {

struct FailedValue {
  std::string caption;        // "Label (name)", the name alone without a label
  std::int32_t command = -1;  // the command that reads (or writes) it; -1 none found
  RequestCause cause = RequestCause::Failed;
  std::int32_t errorCode = 0;
  std::string errorText;  // in English
  bool write = false;     // the request wrote it

  // "Label (name), command N: <cause>"; a write whose reply was cut short adds that the device
  // may have taken the value.
  std::string Text() const;
};

// The first of the named variables that the online model holds with an error (no device access);
// the command is the one that writes it when write is set, else the one that reads it.
std::optional<FailedValue> FirstFailedValue(const IDDComponentsPtr& online, const std::vector<std::string>& names,
                                            bool write);
// The value of that name as it failed with that error (its text as the DTM keeps it).
FailedValue FailedValueOf(const IDDComponentsPtr& online, const std::string& name, std::int32_t errorCode,
                          const std::string& errorText, bool write);

}  // namespace qv
