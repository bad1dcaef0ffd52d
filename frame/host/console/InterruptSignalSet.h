#pragma once
// The signal set of SIGINT alone, for the masks that block or unblock Ctrl-C.

#include <csignal>

namespace qv {

inline sigset_t InterruptSignalSet() noexcept {
  sigset_t interrupt;
  sigemptyset(&interrupt);
  sigaddset(&interrupt, SIGINT);
  return interrupt;
}

}  // namespace qv
