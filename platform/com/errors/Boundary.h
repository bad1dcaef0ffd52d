#pragma once
// Where no error may pass (an event loop's dispatching, a C entry point, a callback of an outside
// library, a destructor), CatchAtBoundary runs a step and turns whatever it raised into a
// description of what was swallowed, for the caller to report or convert. Use it only at such a
// boundary; everywhere else an error is ignored through TryStep/TryValue or caught by its type.

#include <exception>
#include <optional>
#include <string>
#include <utility>

namespace qv {

// The exception being handled, described: a standard exception's what(), else "unknown error".
// Call it only inside a catch block.
inline std::string DescribeCurrentException() {
  try {
    throw;
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "unknown error";
  }
}

// Runs the step; nothing when it returned, else what it raised, described.
template <typename Step>
std::optional<std::string> CatchAtBoundary(Step&& step) noexcept {
  try {
    std::forward<Step>(step)();
    return std::nullopt;
  } catch (...) {
    return DescribeCurrentException();
  }
}

}  // namespace qv
