#pragma once
// "Errors ignored, step by step": each step runs on its own; a ComError it raises is swallowed and
// the next step still runs. Use it exactly where a step's failure is meant to be ignored.

#include <optional>
#include <utility>

#include "platform/com/errors/ComError.h"

namespace qv {

// Runs one step; returns false (and swallows the error) when it raised a ComError.
template <typename Step>
bool TryStep(Step&& step) {
  try {
    std::forward<Step>(step)();
    return true;
  } catch (const ComError&) {
    return false;
  }
}

// Runs one step; when ignoreErrors is set a ComError it raises is swallowed (false), else it passes
// on to the caller. For code whose error handling is a setting.
template <typename Step>
bool TryStepWhen(bool ignoreErrors, Step&& step) {
  if (!ignoreErrors) {
    std::forward<Step>(step)();
    return true;
  }
  return TryStep(std::forward<Step>(step));
}

// Runs one step that yields a value; the value, or nothing when the step raised a ComError.
template <typename Step>
auto TryValue(Step&& step) -> std::optional<decltype(std::forward<Step>(step)())> {
  try {
    return std::forward<Step>(step)();
  } catch (const ComError&) {
    return std::nullopt;
  }
}

// Records the last swallowed error, as code that inspects the error after a step does.
class IgnoredErrors {
public:
  template <typename Step>
  bool Run(Step&& step) {
    try {
      std::forward<Step>(step)();
      return true;
    } catch (const ComError& error) {
      last_ = error;
      return false;
    }
  }
  bool Failed() const { return last_.has_value(); }
  const std::optional<ComError>& Last() const { return last_; }
  void Clear() { last_.reset(); }

private:
  std::optional<ComError> last_;
};

}  // namespace qv
