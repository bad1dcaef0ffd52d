#pragma once
// Ctrl-C as a request to stop: while an InterruptRequest lives, SIGINT only sets a flag that the
// waiting code looks at (and then cancels what runs); a second SIGINT ends the process at once
// with exit code 1. The handler before it is restored at the end. Each Ctrl-C also makes a
// descriptor readable, so that a loop waiting for events wakes on it.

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
  // True once Ctrl-C was pressed while the InterruptRequest that lives now lived (code that cannot
  // reach the object, under the one its run holds).
  static bool Heard() noexcept;
  // How often Ctrl-C was pressed while this object lived.
  int Count() const noexcept;
  // As if Ctrl-C had been pressed (for tests; it never ends the process).
  static void Raise() noexcept;
  // Readable after a Ctrl-C (or Raise) until drained; -1 when no pipe could be made.
  int WakeDescriptor() const noexcept;
  // Reads what a Ctrl-C left in the descriptor.
  void DrainWake() const noexcept;

private:
  struct sigaction previous_ {};
};

}  // namespace qv
