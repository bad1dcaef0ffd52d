#pragma once
// Runs the dtmframe program (QV_DTMFRAME_PATH) with a hive in a temporary folder, its output and
// messages caught in files of that folder, SIGINT at its default whatever the suite's start. A run
// that hangs is ended by the time-out.

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <chrono>
#include <string>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include "frame/host/console/InterruptSignalSet.h"
#include "platform/registry/tests/TempHive.h"

namespace qv::testing {

struct ProgramRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// In a child process about to run the program: SIGINT back to its default and unblocked, so that
// how the suite was started (a background job ignores it) or the thread that forked does not
// reach the program.
inline void ChildHearsInterrupts() {
  std::signal(SIGINT, SIG_DFL);
  const sigset_t interrupt = InterruptSignalSet();
  pthread_sigmask(SIG_UNBLOCK, &interrupt, nullptr);
}

// Starts a shell command, its SIGINT at the default (ChildHearsInterrupts); its process, -1 when
// it could not start.
inline pid_t StartShell(const std::string& command) {
  const pid_t child = fork();
  if (child == 0) {
    ChildHearsInterrupts();
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return child;
}

// Runs a shell command as std::system does, its SIGINT at the default (ChildHearsInterrupts); its
// wait status, -1 when it could not start.
inline int RunShell(const std::string& command) {
  const pid_t child = StartShell(command);
  if (child < 0) return -1;
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}

// How a run is started. The default time-out leaves room for the longest run a table makes: an
// undo that tries ten times against a device that stopped answering takes some 55 s in a sanitized
// build, more on a loaded machine.
struct RunSetting {
  int killedAfterSeconds = 120;  // then SIGTERM, and SIGKILL 5 s later
  std::string environment;       // variables for this run alone, "NAME=value ..."
};

// The exit code of a run the time-out ended (SIGTERM taken, or SIGKILL after it).
inline bool KilledByTheTimeOut(const ProgramRun& run) { return run.exitCode == 124 || run.exitCode == 137; }

inline ProgramRun RunDtmframe(const TempFolder& folder, const std::string& arguments, const RunSetting& setting = {}) {
  const std::string command = setting.environment + " timeout -k 5 " + std::to_string(setting.killedAfterSeconds) +
                              " '" + std::string(QV_DTMFRAME_PATH) + "' --hive '" + folder.File("registry.reg") + "' " +
                              arguments + " >'" + folder.File("out.txt") + "' 2>'" + folder.File("err.txt") + "'";
  const int status = RunShell(command);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(folder.File("out.txt")), ReadFile(folder.File("err.txt"))};
}

// Runs a shell command with its standard error caught; once that holds `when`, Ctrl-C goes to the
// command (which should exec the program). The exit code (-1 when a signal ended it) and standard
// error, "(never interrupted)" added when `when` never came; *interruptedAt, when given, the time
// the Ctrl-C went out.
inline ProgramRun RunInterruptedWhen(const std::string& command, const std::string& when,
                                     std::chrono::steady_clock::time_point* interruptedAt = nullptr) {
  int errPipe[2];
  if (pipe(errPipe) != 0) return {-1, {}, "no pipe"};
  const pid_t child = fork();
  if (child == 0) {
    ChildHearsInterrupts();
    dup2(errPipe[1], STDERR_FILENO);
    close(errPipe[0]);
    close(errPipe[1]);
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(errPipe[1]);
  std::string err;
  char buffer[256];
  ssize_t got = 0;
  bool interrupted = false;
  while ((got = read(errPipe[0], buffer, sizeof buffer)) > 0) {
    err.append(buffer, static_cast<std::size_t>(got));
    if (!interrupted && err.find(when) != std::string::npos) {
      kill(child, SIGINT);
      if (interruptedAt) *interruptedAt = std::chrono::steady_clock::now();
      interrupted = true;
    }
  }
  close(errPipe[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!interrupted) err += "(never interrupted)";
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, {}, err};
}

}  // namespace qv::testing
