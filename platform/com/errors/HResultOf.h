#pragma once
// Where an operation answers its caller with an HRESULT instead of raising, HResultOf runs the
// call and turns a ComError it raised into that error's number. Any other exception passes on;
// CallbackResult, for a notification sink's method that no failure may leave, answers it E_FAIL.

#include <type_traits>
#include <utility>

#include "platform/com/errors/ComError.h"

namespace qv {

// The HRESULT the call returned (S_OK for a call that returns nothing), else the number of the
// ComError it raised.
template <typename Call>
HRESULT HResultOf(Call&& call) {
  try {
    if constexpr (std::is_void_v<std::invoke_result_t<Call&&>>) {
      std::forward<Call>(call)();
      return S_OK;
    } else {
      return std::forward<Call>(call)();
    }
  } catch (const ComError& error) {
    return error.Number();
  }
}

// HResultOf with every other exception answered E_FAIL.
template <typename Call>
HRESULT CallbackResult(Call&& call) noexcept {
  try {
    return HResultOf(std::forward<Call>(call));
  } catch (...) {
    return E_FAIL;
  }
}

}  // namespace qv
