#include "frame/host/session/CarriedInErrors.h"

#include "interfaces/dd/CommResult.h"
#include "interfaces/dd/IDDCommWrapper.h"
#include "interfaces/dd/IDDComponents.h"
#include "platform/com/errors/IgnoreErrors.h"

namespace qv {

bool CarriedInErrors::ShownAgain(const std::string& name, const HeldError& error,
                                 const IDDComponentsPtr& online) const {
  const auto carried = errors_.find(name);
  return carried != errors_.end() && carried->second == error && LastExchangeSucceeded(online);
}

bool LastExchangeSucceeded(const IDDComponentsPtr& online) {
  const auto wrapper = online ? TryValue([&] { return online->HARTComm(); }).value_or(nullptr) : nullptr;
  return wrapper && TryValue([&] { return wrapper->LastResult(); }).value_or(kCommFailed) == kCommSuccess;
}

}  // namespace qv
