#include "frame/host/console/InterruptRequest.h"

#include <unistd.h>

namespace qv {

namespace {

volatile std::sig_atomic_t interrupted = 0;

constexpr char kEndedAtOnce[] = "\ndtmframe: stopped at once (Ctrl-C twice)\n";
constexpr int kExitStopped = 1;

// The first Ctrl-C asks the run to cancel; a second ends it here and now, whatever it waits on.
extern "C" void OnInterrupt(int) {
  interrupted = interrupted + 1;
  if (interrupted < 2) return;
  const ssize_t written = ::write(STDERR_FILENO, kEndedAtOnce, sizeof kEndedAtOnce - 1);
  (void)written;
  ::_exit(kExitStopped);
}

}  // namespace

InterruptRequest::InterruptRequest() {
  interrupted = 0;
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &previous_);
}

InterruptRequest::~InterruptRequest() { sigaction(SIGINT, &previous_, nullptr); }

bool InterruptRequest::Requested() const noexcept { return interrupted != 0; }

int InterruptRequest::Count() const noexcept { return static_cast<int>(interrupted); }

void InterruptRequest::Raise() noexcept { interrupted = interrupted + 1; }

}  // namespace qv
