#include "frame/host/console/InterruptRequest.h"

#include <fcntl.h>
#include <unistd.h>

namespace qv {

namespace {

volatile std::sig_atomic_t interrupted = 0;
// The pipe a Ctrl-C writes a byte into (-1 without one).
volatile std::sig_atomic_t wakeRead = -1;
volatile std::sig_atomic_t wakeWrite = -1;

void Wake() noexcept {
  if (wakeWrite < 0) return;
  const char byte = 1;
  const ssize_t written = ::write(wakeWrite, &byte, 1);  // a full pipe is awake already
  (void)written;
}

constexpr char kEndedAtOnce[] = "\ndtmframe: stopped at once (Ctrl-C twice)\n";
constexpr int kExitStopped = 1;

// The first Ctrl-C asks the run to cancel; a second ends it here and now, whatever it waits on.
extern "C" void OnInterrupt(int) {
  interrupted = interrupted + 1;
  if (interrupted < 2) {
    Wake();
    return;
  }
  const ssize_t written = ::write(STDERR_FILENO, kEndedAtOnce, sizeof kEndedAtOnce - 1);
  (void)written;
  ::_exit(kExitStopped);
}

}  // namespace

InterruptRequest::InterruptRequest() {
  interrupted = 0;
  int ends[2];
  if (::pipe2(ends, O_NONBLOCK | O_CLOEXEC) == 0) {
    wakeRead = ends[0];
    wakeWrite = ends[1];
  }
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &previous_);
}

InterruptRequest::~InterruptRequest() {
  sigaction(SIGINT, &previous_, nullptr);
  const int readEnd = wakeRead, writeEnd = wakeWrite;
  wakeRead = -1;
  wakeWrite = -1;
  if (readEnd >= 0) ::close(readEnd);
  if (writeEnd >= 0) ::close(writeEnd);
}

bool InterruptRequest::Requested() const noexcept { return interrupted != 0; }

bool InterruptRequest::Heard() noexcept { return interrupted != 0; }

int InterruptRequest::Count() const noexcept { return static_cast<int>(interrupted); }

void InterruptRequest::Raise() noexcept {
  interrupted = interrupted + 1;
  Wake();
}

int InterruptRequest::WakeDescriptor() const noexcept { return wakeRead; }

void InterruptRequest::DrainWake() const noexcept {
  char bytes[16];
  while (wakeRead >= 0 && ::read(wakeRead, bytes, sizeof bytes) > 0) {
  }
}

}  // namespace qv
