#pragma once
// Clean-up that must happen however a scope is left, written once instead of a catch-all that
// cleans up and rethrows. The actions run in a destructor: they must not throw.

#include <exception>
#include <utility>

namespace qv {

// Runs its action when the scope is left, normally or by an exception.
template <typename Action>
class ScopeExit {
public:
  explicit ScopeExit(Action action) : action_(std::move(action)) {}
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;
  ~ScopeExit() noexcept { action_(); }

private:
  Action action_;
};

// Runs its action only when the scope is left by an exception; the exception goes on.
template <typename Action>
class ScopeFailure {
public:
  explicit ScopeFailure(Action action) : action_(std::move(action)), exceptions_(std::uncaught_exceptions()) {}
  ScopeFailure(const ScopeFailure&) = delete;
  ScopeFailure& operator=(const ScopeFailure&) = delete;
  ~ScopeFailure() noexcept {
    if (std::uncaught_exceptions() > exceptions_) action_();
  }

private:
  Action action_;
  int exceptions_;
};

}  // namespace qv
