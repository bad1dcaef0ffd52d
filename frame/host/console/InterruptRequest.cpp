#include "frame/host/console/InterruptRequest.h"

#include "frame/host/console/InterruptSignalSet.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace qv {

namespace {

// The Ctrl-Cs heard, counted by the handler: each one counted once, whatever thread runs it.
std::atomic<int> interrupted{0};
static_assert(std::atomic<int>::is_always_lock_free, "the handler's counter must be lock-free");
// The thread that takes Ctrl-C (the one that installed the handler); 0 before.
std::atomic<pid_t> takingThread{0};
static_assert(std::atomic<pid_t>::is_always_lock_free, "the handler's thread id must be lock-free");
// The pipe a Ctrl-C writes a byte into (-1 without one).
volatile std::sig_atomic_t wakeRead = -1;
volatile std::sig_atomic_t wakeWrite = -1;
// The pipe a Ctrl-C heard for the process writes a byte into, never read (-1 without one).
volatile std::sig_atomic_t heardRead = -1;
volatile std::sig_atomic_t heardWrite = -1;
// Set while the process hears Ctrl-C for its whole life: a new request keeps what came before.
volatile std::sig_atomic_t heardForTheProcess = 0;
// Set once the work is done: Ctrl-C is ignored from then on.
volatile std::sig_atomic_t settled = 0;
// Set while a second Ctrl-C is a request the run answers itself: only a third ends the process.
volatile std::sig_atomic_t secondHeard = 0;
// What the process writes before it ends at once (nullptr: nothing).
std::atomic<InterruptRequest::LastWords> lastWords{nullptr};

void Wake() noexcept {
  const char byte = 1;
  // A full pipe is awake already.
  for (const int end : {static_cast<int>(wakeWrite), static_cast<int>(heardWrite)}) {
    if (end < 0) continue;
    const ssize_t written = ::write(end, &byte, 1);
    (void)written;
  }
}

// The last line of a run that a Ctrl-C ended at once, by the Ctrl-Cs heard: twice, three times
// (the second heard as the first) or more.
constexpr std::array<std::string_view, 3> kEndedAtOnce = {
    "\ndtmframe: stopped at once (Ctrl-C twice)\n", "\ndtmframe: stopped at once (Ctrl-C three times)\n",
    "\ndtmframe: stopped at once (Ctrl-C more than three times)\n"};
constexpr int kExitStopped = 1;

// The lines written after it, made ready outside the handler: two buffers, the one the handler
// may read never the one being filled.
struct ReadyLines {
  std::array<char, 4096> bytes{};
  std::size_t size = 0;
};
std::array<ReadyLines, 2> readyLines;
std::atomic<const ReadyLines*> linesToWrite{nullptr};

void WriteAll(const char* bytes, std::size_t size) noexcept {
  while (size > 0) {
    const ssize_t written = ::write(STDERR_FILENO, bytes, size);
    if (written <= 0) return;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
}

// The first Ctrl-C asks the run to cancel; a second ends it here and now, whatever it waits on.
pid_t ThisThread() noexcept { return static_cast<pid_t>(::syscall(SYS_gettid)); }

extern "C" void OnInterrupt(int, siginfo_t*, void* context) {
  // Only the taking thread hears Ctrl-C. Every other thread is made with SIGINT blocked; one that
  // unblocked it blocks it again from its return on and hands this one to the taking thread.
  const pid_t taker = takingThread.load();
  if (taker != 0 && ThisThread() != taker) {
    sigaddset(&static_cast<ucontext_t*>(context)->uc_sigmask, SIGINT);
    ::syscall(SYS_tgkill, ::getpid(), taker, SIGINT);
    return;
  }
  if (settled) return;
  const int count = interrupted.fetch_add(1) + 1;
  if (count < 2 + secondHeard) {
    Wake();
    return;
  }
  if (const auto words = lastWords.load()) words();
  const auto line = kEndedAtOnce[static_cast<std::size_t>(std::min(count, 4) - 2)];
  WriteAll(line.data(), line.size());
  if (const ReadyLines* lines = linesToWrite.load()) WriteAll(lines->bytes.data(), lines->size);
  ::_exit(kExitStopped);
}

// A process started with SIGINT ignored (a background job of a shell without job control) keeps
// it ignored: a Ctrl-C meant for the shell is not its own.
void InstallHandler(struct sigaction* previous) {
  struct sigaction current {};
  sigaction(SIGINT, nullptr, &current);
  if (previous) *previous = current;
  if (current.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_sigaction = OnInterrupt;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  takingThread.store(ThisThread());
  sigaction(SIGINT, &action, nullptr);
  // The taking thread hears SIGINT, even where it was started with it blocked.
  const sigset_t interrupt = InterruptSignalSet();
  pthread_sigmask(SIG_UNBLOCK, &interrupt, nullptr);
}

}  // namespace

InterruptRequest::InterruptRequest() {
  if (!heardForTheProcess) {
    interrupted = 0;
    settled = 0;
  }
  secondHeard = 0;
  int ends[2];
  if (::pipe2(ends, O_NONBLOCK | O_CLOEXEC) == 0) {
    wakeRead = ends[0];
    wakeWrite = ends[1];
  }
  InstallHandler(&previous_);
  // A Ctrl-C heard before this request wakes its waits too.
  if (interrupted) Wake();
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

int InterruptRequest::HeardCount() noexcept { return interrupted.load(); }

int InterruptRequest::Count() const noexcept { return interrupted.load(); }

void InterruptRequest::Raise() noexcept {
  interrupted.fetch_add(1);
  Wake();
}

void InterruptRequest::HearSecond() noexcept { secondHeard = 1; }

void InterruptRequest::BeforeEndingAtOnce(LastWords words) noexcept { lastWords.store(words); }

void InterruptRequest::KeepReadyForEndingAtOnce(const std::vector<std::string>& lines) noexcept {
  ReadyLines& next = linesToWrite.load() == &readyLines[0] ? readyLines[1] : readyLines[0];
  next.size = 0;
  for (const auto& line : lines) {
    for (const std::string_view part :
         {std::string_view("dtmframe: "), std::string_view(line), std::string_view("\n")}) {
      const std::size_t room = next.bytes.size() - next.size;
      const std::size_t taken = std::min(room, part.size());
      std::memcpy(next.bytes.data() + next.size, part.data(), taken);
      next.size += taken;
    }
  }
  linesToWrite.store(lines.empty() ? nullptr : &next);
}

void InterruptRequest::HearForTheProcess() noexcept {
  interrupted = 0;
  settled = 0;
  heardForTheProcess = 1;
  if (heardRead < 0) {
    int ends[2];
    if (::pipe2(ends, O_NONBLOCK | O_CLOEXEC) == 0) {
      heardRead = ends[0];
      heardWrite = ends[1];
    }
  }
  char bytes[16];
  while (heardRead >= 0 && ::read(heardRead, bytes, sizeof bytes) > 0) {
  }
  InstallHandler(nullptr);
}

bool InterruptRequest::Settle() noexcept {
  settled = 1;
  // A Ctrl-C that came before the flag was set is still counted.
  if (interrupted) {
    settled = 0;
    return false;
  }
  return true;
}

void InterruptRequest::TestPoint(const char* point) noexcept {
  const char* wanted = std::getenv("QV_TEST_CTRL_C_AT");
  if (!wanted || std::strcmp(wanted, point) != 0) return;
  std::raise(SIGINT);
  if (const char* told = std::getenv("QV_TEST_CTRL_C_TOLD_FD")) {
    const char byte = 1;
    const ssize_t written = ::write(std::atoi(told), &byte, 1);
    (void)written;
  }
}

void InterruptRequest::TestPointTwice(const char* point) noexcept {
  TestPoint(point);
  TestPoint(point);
}

int InterruptRequest::WakeDescriptor() const noexcept { return wakeRead; }

int InterruptRequest::HeardDescriptor() noexcept { return heardRead; }

void InterruptRequest::DrainWake() const noexcept {
  char bytes[16];
  while (wakeRead >= 0 && ::read(wakeRead, bytes, sizeof bytes) > 0) {
  }
}

}  // namespace qv
