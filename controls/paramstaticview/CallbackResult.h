#pragma once
// A notification's result: that of the forwarding call, or the number of the ComError it raised
// (a failure never escapes a sink's method).

#include <utility>

#include "platform/com/errors/ComError.h"

namespace qv::display {

template <typename Call>
HRESULT CallbackResult(Call&& call) noexcept {
  try {
    return std::forward<Call>(call)();
  } catch (const ComError& error) {
    return error.Number();
  } catch (...) {
    return E_FAIL;
  }
}

}  // namespace qv::display
