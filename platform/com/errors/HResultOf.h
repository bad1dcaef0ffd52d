#pragma once
// Where an operation answers its caller with an HRESULT instead of raising, HResultOf runs the
// call and turns a ComError it raised into that error's number. Any other exception passes on.

#include <utility>

#include "platform/com/errors/ComError.h"

namespace qv {

// S_OK when the call returned, else the number of the ComError it raised.
template <typename Call>
HRESULT HResultOf(Call&& call) {
  try {
    std::forward<Call>(call)();
    return S_OK;
  } catch (const ComError& error) {
    return error.Number();
  }
}

}  // namespace qv
