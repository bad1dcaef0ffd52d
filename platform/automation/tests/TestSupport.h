#pragma once
// Shared helpers of the automation tests.

#include <functional>

#include "platform/com/errors/ComError.h"

namespace qv::test {

// Runs step and returns the run-time error number it raised (0 when it raised none).
inline int ErrorOf(const std::function<void()>& step) {
  try {
    step();
  } catch (const ComError& error) {
    return error.VbNumber();
  }
  return 0;
}

}  // namespace qv::test
