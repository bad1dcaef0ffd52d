/*
 * Counts SIGINTs in one counter for the whole process, which each new InterruptRequest sets back
 * to zero.
 */
#include "frame/host/InterruptRequest.h"

namespace qv {

namespace {

volatile std::sig_atomic_t interrupted = 0;

extern "C" void OnInterrupt(int) { interrupted = interrupted + 1; }

}  // namespace

InterruptRequest::InterruptRequest() {
  // Zeroed before the handler goes in, so a Ctrl-C right after sigaction still counts.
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
