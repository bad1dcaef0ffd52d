#pragma once
// The errors the online model held when a run began: those a data set kept from an earlier run
// (its online records keep each value's error). Shown again unchanged after an exchange that went
// well, such an error is a lookup of what the model holds, no failure of this run.

#include <map>
#include <string>

#include "frame/host/session/FailedValue.h"
#include "interfaces/InterfacesFwd.h"

namespace qv {

class CarriedInErrors {
public:
  // The errors the model holds now.
  void Take(const IDDComponentsPtr& online) { errors_ = FailedValueErrors(online); }

  bool Carried(const std::string& name) const { return errors_.count(name) > 0; }
  // The value holds the error it was carried in with, and the model's last exchange with the
  // device got a reply without an error: none of this run's requests gave it.
  bool ShownAgain(const std::string& name, const HeldError& error, const IDDComponentsPtr& online) const;
  // The value was got without an error: a later error is this run's.
  void Got(const std::string& name) { errors_.erase(name); }

private:
  std::map<std::string, HeldError> errors_;
};

// The model's last exchange with the device got a reply without an error.
bool LastExchangeSucceeded(const IDDComponentsPtr& online);

}  // namespace qv
