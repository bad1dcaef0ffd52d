#pragma once
// Shared helpers of the item-class tests.

#include <gtest/gtest.h>

#include <functional>

#include "platform/com/errors/ComError.h"

namespace qv::test {

// Runs call and returns the run-time error number it raised (0 when it raised none).
inline int VbErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const ComError& error) {
    return error.VbNumber();
  }
  return 0;
}

}  // namespace qv::test
