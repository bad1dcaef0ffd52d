// One Ctrl-C while a run waits for a lock another process holds (the data set's, the hive's, the
// state file's) ends the run at once with its subcommand's cancel line, the file as it was, long
// before the holder lets go.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <poll.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "frame/host/testing/DtmframeRun.h"
#include "frame/host/testing/InterruptsIgnoredAtStart.h"
#include "platform/files/FileLock.h"

namespace qv::testing {
namespace {

// This program's tests send Ctrl-C: they run with SIGINT ignored, as a background job's would.
const bool kInterruptsIgnoredAtStart = InterruptsIgnoredAtStart::Register();

using Clock = std::chrono::steady_clock;

// How long the other process holds the lock (the data set's and the state file's waits are as
// long, the hive's twice that), when the Ctrl-C comes into the wait, and how soon after it the run
// must have ended.
constexpr auto kHeld = std::chrono::seconds(5);
constexpr auto kCtrlCInto = std::chrono::seconds(1);
constexpr auto kEndedWithin = std::chrono::seconds(2);

struct Row {
  const char* name;
  std::string arguments;
  std::string hive;
  std::string lockedFile;  // the file whose lock is held
  std::string cancelLine;  // standard error whole
};

// Blocks until one of the descriptors is readable or the time has passed; the first readable one,
// -1 for none.
int FirstReadableWithin(std::initializer_list<int> descriptors, Clock::duration time) {
  const auto until = Clock::now() + time;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    std::vector<pollfd> readable;
    for (const int descriptor : descriptors) readable.push_back({descriptor, POLLIN, 0});
    const int ready = ::poll(readable.data(), readable.size(), static_cast<int>(std::max<long long>(left, 0)));
    if (ready < 0 && errno == EINTR) continue;
    for (const pollfd& one : readable)
      if (ready > 0 && one.revents != 0) return one.fd;
    return -1;
  }
}

bool ReadableWithin(int descriptor, Clock::duration time) { return FirstReadableWithin({descriptor}, time) >= 0; }

struct LockWaitRun {
  int exitCode = -1;
  std::string err;
  bool waited = false;          // the run opened the lock file and was still running a second later
  std::optional<double> ended;  // seconds from the Ctrl-C to the run's end, while the lock was held
};

// Holds the file's lock, starts the run, and once the run has opened the lock file (its wait begins
// there) gives it a second, then one Ctrl-C; the lock is let go after kHeld.
LockWaitRun RunAgainstAHeldLock(const TempFolder& folder, const Row& row) {
  LockWaitRun run;
  const KeptFileName name{"file", "test", row.lockedFile};
  auto held = std::make_unique<FileLock>(row.lockedFile, name, std::chrono::milliseconds(0), -1);
  const int opens = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  if (opens < 0 || ::inotify_add_watch(opens, (row.lockedFile + ".lock").c_str(), IN_OPEN) < 0) {
    run.err = "no watch of the lock file";
    return run;
  }
  const std::string command = "exec '" + std::string(QV_DTMFRAME_PATH) + "' --hive '" + row.hive + "' " +
                              row.arguments + " >'" + folder.File("out.txt") + "' 2>'" + folder.File("err.txt") + "'";
  const pid_t child = StartShell(command);
  const int ended = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
  const auto waitStarted = Clock::now();
  if (FirstReadableWithin({ended, opens}, std::chrono::seconds(60)) == opens && !ReadableWithin(ended, kCtrlCInto)) {
    run.waited = true;
    ::kill(child, SIGINT);
    const auto interrupted = Clock::now();
    if (ReadableWithin(ended, kHeld - (interrupted - waitStarted)))
      run.ended = std::chrono::duration<double>(Clock::now() - interrupted).count();
  }
  held.reset();
  ::close(opens);
  if (!ReadableWithin(ended, std::chrono::seconds(60))) ::kill(child, SIGKILL);
  ::close(ended);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.err = ReadFile(folder.File("err.txt"));
  return run;
}

TEST(CtrlCAtALockWait, EndsTheRunAtOnceWithItsCancelLine) {
  TempFolder folder;
  const std::string dataSet = folder.File("L.ds");
  ASSERT_EQ(RunDtmframe(folder, "upload -o '" + dataSet + "'").exitCode, 0);
  const std::string kept = ReadFile(dataSet);
  const std::string state = folder.File("s.state");
  const std::string fresh = folder.File("new.ds");
  // A hive that has the modules takes no lock: a new one is written, and so locked, by the first run.
  const std::string hive = folder.File("registry.reg");
  const std::string newHive = folder.File("new.reg");
  const Row rows[] = {
      {"set", "set '" + dataSet + "' tag=XX", hive, dataSet,
       "dtmframe: set cancelled (Ctrl-C); " + dataSet + " was left as it was\n"},
      {"download", "download '" + dataSet + "'", hive, dataSet,
       "dtmframe: download cancelled; " + dataSet + " was left as it was\n"},
      {"upload", "upload -o '" + fresh + "'", hive, fresh,
       "dtmframe: upload cancelled; " + fresh + " was not written\n"},
      {"the hive's", "read", newHive, newHive, "dtmframe: read cancelled (Ctrl-C)\n"},
      {"the state file's", "--sim-state '" + state + "' read", hive, state, "dtmframe: read cancelled (Ctrl-C)\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const LockWaitRun run = RunAgainstAHeldLock(folder, row);
    ASSERT_TRUE(run.waited) << run.err;
    EXPECT_TRUE(run.ended) << "the run went on waiting for the lock\n" << run.err;
    EXPECT_LE(run.ended.value_or(1e9), std::chrono::duration<double>(kEndedWithin).count());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, row.cancelLine);
    EXPECT_EQ(ReadFile(dataSet), kept);
    EXPECT_FALSE(std::filesystem::exists(fresh));
    EXPECT_FALSE(std::filesystem::exists(state));
    EXPECT_FALSE(std::filesystem::exists(newHive));
  }
}

}  // namespace
}  // namespace qv::testing
