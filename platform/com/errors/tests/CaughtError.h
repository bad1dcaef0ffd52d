#pragma once
// Test helper: the ComError an action raises.

#include <gtest/gtest.h>

#include "platform/com/errors/ComError.h"

namespace qv::testing {

// The ComError action raised; a test failure (and an S_OK error) when it raised none.
template <class Action>
ComError CaughtError(Action&& action) {
  try {
    action();
  } catch (const ComError& error) {
    return error;
  }
  ADD_FAILURE() << "no ComError raised";
  return ComError(S_OK, "", "");
}

}  // namespace qv::testing
