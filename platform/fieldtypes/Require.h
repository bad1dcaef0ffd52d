#pragma once
// A member called on a missing object ("Nothing") raises the run-time error 91, as the original
// does, instead of crashing: Require(ptr).Member().

#include <memory>

#include "platform/com/errors/ComError.h"

namespace qv {

template <class T>
T& Require(const std::shared_ptr<T>& object) {
  if (!object) RaiseVbError(VbErrorCode::ObjectNotSet);
  return *object;
}

template <class T>
T& Require(T* object) {
  if (!object) RaiseVbError(VbErrorCode::ObjectNotSet);
  return *object;
}

}  // namespace qv
