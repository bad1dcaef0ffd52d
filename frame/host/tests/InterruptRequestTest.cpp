// Ctrl-C while a run waits: the first press asks it to cancel, a second ends the process at once
// with exit code 1, whatever it waits on.

#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/syscall.h>
#include <sys/wait.h>

#include <QDeadlineTimer>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <csignal>
#include <memory>
#include <thread>
#include <unistd.h>

#include "frame/host/console/InterruptRequest.h"
#include "frame/host/console/InterruptSignalSet.h"
#include "frame/host/testing/DtmframeRun.h"
#include "frame/host/testing/InterruptsIgnoredAtStart.h"

namespace qv {
namespace {

// This program's tests send Ctrl-C: they run with SIGINT ignored, as a background job's would.
const bool kInterruptsIgnoredAtStart = testing::InterruptsIgnoredAtStart::Register();

// Runs body in a child process that hears SIGINT and gives its wait status.
template <class Body>
int InChild(Body body) {
  const pid_t child = ::fork();
  if (child == 0) {
    testing::ChildHearsInterrupts();
    body();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

TEST(InterruptRequest, TheFirstCtrlCAsksTheSecondEndsTheRunAtOnce) {
  const int once = InChild([] {
    const InterruptRequest interrupt;
    std::raise(SIGINT);
    ::_exit(interrupt.Requested() && interrupt.Count() == 1 ? 7 : 8);
  });
  ASSERT_TRUE(WIFEXITED(once));
  EXPECT_EQ(WEXITSTATUS(once), 7) << "the first press is only noted";

  const int twice = InChild([] {
    const InterruptRequest interrupt;
    std::raise(SIGINT);
    std::raise(SIGINT);
    ::_exit(9);  // not reached
  });
  ASSERT_TRUE(WIFEXITED(twice)) << "ended by exit, not by the signal";
  EXPECT_EQ(WEXITSTATUS(twice), 1);
}

// Heard for the process: a Ctrl-C before a request is made counts as heard by it; once the work is
// settled, Ctrl-C changes nothing, not even a second one.
TEST(InterruptRequest, ACtrlCBeforeARequestCountsAndOneAfterTheWorkIsSettledIsIgnored) {
  const int before = InChild([] {
    InterruptRequest::HearForTheProcess();
    std::raise(SIGINT);
    const InterruptRequest interrupt;
    ::_exit(interrupt.Requested() && interrupt.Count() == 1 && !InterruptRequest::Settle() ? 7 : 8);
  });
  ASSERT_TRUE(WIFEXITED(before));
  EXPECT_EQ(WEXITSTATUS(before), 7);

  const int after = InChild([] {
    InterruptRequest::HearForTheProcess();
    if (!InterruptRequest::Settle()) ::_exit(8);
    std::raise(SIGINT);
    std::raise(SIGINT);
    ::_exit(InterruptRequest::Heard() ? 8 : 7);
  });
  ASSERT_TRUE(WIFEXITED(after)) << "ended by exit, not by the signal";
  EXPECT_EQ(WEXITSTATUS(after), 7);
}

bool BlocksInterrupts() {
  sigset_t mask;
  pthread_sigmask(SIG_BLOCK, nullptr, &mask);
  return sigismember(&mask, SIGINT) == 1;
}

// Every thread is made with SIGINT blocked, whoever makes it (the standard library, Qt's threads
// and its pool), and its maker's mask is as it was: a Ctrl-C only reaches the thread that hears it.
TEST(InterruptRequest, EveryOtherThreadIsMadeWithCtrlCBlocked) {
  const sigset_t interrupts = InterruptSignalSet();
  sigset_t before;
  pthread_sigmask(SIG_UNBLOCK, &interrupts, &before);
  std::atomic<bool> standard{false}, qtThread{false}, pooled{false};
  std::thread([&] { standard = BlocksInterrupts(); }).join();
  std::unique_ptr<QThread> thread(QThread::create([&] { qtThread = BlocksInterrupts(); }));
  thread->start();
  ASSERT_TRUE(thread->wait(QDeadlineTimer(10000)));
  QThreadPool pool;
  pool.start([&] { pooled = BlocksInterrupts(); });
  ASSERT_TRUE(pool.waitForDone(10000));
  EXPECT_TRUE(standard);
  EXPECT_TRUE(qtThread);
  EXPECT_TRUE(pooled);
  EXPECT_FALSE(BlocksInterrupts()) << "the maker's mask is restored";
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

// A program started from another thread (its SIGINT blocked) hears Ctrl-C: the child unblocks it.
TEST(InterruptRequest, AProgramStartedFromAnotherThreadHearsCtrlC) {
  int status = 0;
  std::thread([&] {
    const pid_t child = ::fork();
    if (child == 0) {
      testing::ChildHearsInterrupts();
      std::raise(SIGINT);
      ::_exit(0);
    }
    ::waitpid(child, &status, 0);
  }).join();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << "wait status " << status;
}

// A Ctrl-C that still reaches another thread (one that unblocked SIGINT) is taken by the thread
// that hears Ctrl-C, counted once; that other thread blocks SIGINT from then on.
TEST(InterruptRequest, OnlyTheTakingThreadHearsACtrlC) {
  const int status = InChild([] {
    const InterruptRequest interrupt;
    std::atomic<bool> blocked{false};
    std::atomic<bool> hit{false};
    std::thread other([&] {
      const sigset_t interrupts = InterruptSignalSet();
      pthread_sigmask(SIG_UNBLOCK, &interrupts, nullptr);
      ::syscall(SYS_tgkill, ::getpid(), static_cast<pid_t>(::syscall(SYS_gettid)), SIGINT);
      hit = true;
      blocked = BlocksInterrupts();
    });
    other.join();
    // The handed-on Ctrl-C reaches this thread at its next return from the kernel.
    for (int i = 0; i < 1000 && interrupt.Count() == 0; ++i) ::usleep(1000);
    ::_exit(hit && blocked && interrupt.Count() == 1 ? 7 : 8);
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
}

}  // namespace
}  // namespace qv
