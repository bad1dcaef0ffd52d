#pragma once
// Ctrl-C as a request to stop: while an InterruptRequest lives, SIGINT only sets a flag that the
// waiting code looks at (and then cancels what runs); the handler before it is restored at the end.

#include <csignal>

namespace qv {

class InterruptRequest {
public:
  InterruptRequest();
  ~InterruptRequest();
  InterruptRequest(const InterruptRequest&) = delete;
  InterruptRequest& operator=(const InterruptRequest&) = delete;

  // True once Ctrl-C was pressed while this object lived.
  bool Requested() const noexcept;
  // How often Ctrl-C was pressed while this object lived.
  int Count() const noexcept;
  // As if Ctrl-C had been pressed (for tests).
  static void Raise() noexcept;

private:
  struct sigaction previous_ {};
};

}  // namespace qv
