/*
 * Starts child processes through bash in a given folder and environment, and ends them within a
 * time bound. A command's two streams go to files in scratch, which are read once it has ended;
 * the server's standard output goes to a pipe, since its port is needed while it runs. Both
 * children pass through ExecInFolder, which makes each the leader of its own process group, so
 * that killing the negative pid reaches what it started too. TranscriptServer expects Start, then
 * Stop; its destructor ends a server that was not stopped.
 */
#include "frame/tests/transcripts/TranscriptProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>

namespace qv::testing {
namespace {

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The pointers lead into the given strings, which must stay alive and unchanged until execve. The
// null at the end is how execve finds the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (auto& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// In the child: SIGINT at its default whatever the suite's start, a process group of its own (so
// that a run past its bound is ended with every process it started), the folder, the streams.
[[noreturn]] void ExecInFolder(const std::string& folder, int in, int out, int err, std::vector<std::string> argv,
                               std::vector<std::string> environment) {
  // An ignored signal stays ignored across execve, and the server could then not be ended by the
  // SIGINT that Stop sends.
  std::signal(SIGINT, SIG_DFL);
  setpgid(0, 0);
  if (chdir(folder.c_str()) != 0) _exit(126);
  // The copies made by dup2 do not carry the close-on-exec flag, so these three streams stay open
  // in the new program while the originals close.
  dup2(in, STDIN_FILENO);
  dup2(out, STDOUT_FILENO);
  dup2(err, STDERR_FILENO);
  auto args = Pointers(argv);
  auto env = Pointers(environment);
  execve(args[0], args.data(), env.data());
  // Reached only when execve failed. _exit leaves out the exit handlers and buffered output that
  // the child copied from the test process.
  _exit(127);
}

// The descriptor becomes readable when the process ends, which lets poll wait for that with a time
// limit; waitpid has none.
int PidFd(pid_t pid) { return static_cast<int>(syscall(SYS_pidfd_open, pid, 0)); }

// Waits for the child to end, up to boundSeconds; its wait status, or nothing where the bound came.
bool WaitWithin(pid_t pid, int pidfd, int boundSeconds, int* status) {
  pollfd ended{pidfd, POLLIN, 0};
  int ready = 0;
  do {
    ready = poll(&ended, 1, boundSeconds * 1000);
  } while (ready < 0 && errno == EINTR);
  // The child is not reaped here, so the caller must kill it and wait for it.
  if (ready == 0) return false;
  while (waitpid(pid, status, 0) < 0 && errno == EINTR) {
  }
  return true;
}

// A signal's end is given as a shell gives it: SIGKILL, number 9, becomes 137.
int ExitOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

}  // namespace

StepRun RunTranscriptCommand(const std::string& folder, const std::string& scratch,
                             const std::vector<std::string>& environment, const std::string& command,
                             int boundSeconds) {
  StepRun run;
  const std::string outFile = scratch + "/out";
  const std::string errFile = scratch + "/err";
  const int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
  const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (in < 0 || out < 0 || err < 0) {
    run.failure = std::string("cannot open the step's streams: ") + std::strerror(errno);
    for (const int fd : {in, out, err})
      if (fd >= 0) close(fd);
    return run;
  }
  const pid_t pid = fork();
  if (pid == 0) ExecInFolder(folder, in, out, err, {"/bin/bash", "-o", "pipefail", "-c", command}, environment);
  close(in);
  close(out);
  close(err);
  if (pid < 0) {
    run.failure = "cannot start bash";
    return run;
  }
  const int pidfd = PidFd(pid);
  int status = 0;
  if (!WaitWithin(pid, pidfd, boundSeconds, &status)) {
    // The whole group is killed, as bash may have started the program that hangs; the waitpid
    // after it keeps bash from staying behind as a zombie.
    kill(-pid, SIGKILL);
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.failure = "it did not end within " + std::to_string(boundSeconds) + " s";
  }
  close(pidfd);
  // What was printed before the bound came is kept as well, though RunBlock then reports the
  // failure without comparing it.
  run.output = {LinesOf(ReadWhole(outFile)), LinesOf(ReadWhole(errFile)), ExitOf(status)};
  unlink(outFile.c_str());
  unlink(errFile.c_str());
  return run;
}

TranscriptServer::~TranscriptServer() {
  // After Stop pid_ is -1 and there is nothing left to kill. A block that returns early because
  // Start gave no port relies on this branch.
  if (pid_ > 0) {
    kill(-pid_, SIGKILL);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  if (pidfd_ >= 0) close(pidfd_);
  if (!errFile_.empty()) unlink(errFile_.c_str());
}

std::string TranscriptServer::Start(const std::string& program, const std::string& arguments, const std::string& folder,
                                    const std::string& scratch, const std::vector<std::string>& environment,
                                    std::string* failure) {
  int portPipe[2];
  if (pipe2(portPipe, O_CLOEXEC) != 0) {
    *failure = "no pipe";
    return {};
  }
  errFile_ = scratch + "/server-err";
  const int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
  const int err = open(errFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  // The arguments as a page writes them, split by the shell the page's reader uses.
  pid_ = fork();
  if (pid_ == 0) {
    // With exec the server takes the place of bash, so pid_ is the server itself: Stop's SIGINT
    // reaches it directly and the exit status is its own.
    ExecInFolder(folder, in, portPipe[1], err, {"/bin/bash", "-c", "exec '" + program + "' " + arguments}, environment);
  }
  close(in);
  close(err);
  // The parent must give up its write end, or the read below would not see the end of the pipe
  // when the server dies.
  close(portPipe[1]);
  if (pid_ < 0) {
    close(portPipe[0]);
    *failure = "cannot start the server";
    return {};
  }
  pidfd_ = PidFd(pid_);
  // Its first line, read as it comes; the server ending or 60 s without it fail the block.
  std::string line;
  char c = 0;
  pollfd readable{portPipe[0], POLLIN, 0};
  while (line.find('\n') == std::string::npos) {
    int ready = 0;
    do {
      ready = poll(&readable, 1, 60000);
    } while (ready < 0 && errno == EINTR);
    if (ready <= 0 || read(portPipe[0], &c, 1) != 1) break;
    line += c;
  }
  close(portPipe[0]);
  // Text without its line end counts as no port, since the number could be cut short.
  if (line.empty() || line.back() != '\n') {
    *failure = "the server printed no port: " + ReadWhole(errFile_);
    return {};
  }
  line.pop_back();
  return line;
}

std::string TranscriptServer::Stop(int boundSeconds) {
  if (pid_ <= 0) return {};
  kill(pid_, SIGINT);
  int status = 0;
  std::string failure;
  if (!WaitWithin(pid_, pidfd_, boundSeconds, &status)) {
    kill(-pid_, SIGKILL);
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    failure = "the server did not end within " + std::to_string(boundSeconds) + " s of its SIGINT";
  } else if (ExitOf(status) != 0) {
    failure = "the server ended " + std::to_string(ExitOf(status)) + " after its SIGINT";
  }
  // The process has been reaped and its number may be given to another, so the destructor must not
  // signal it.
  pid_ = -1;
  if (!failure.empty()) failure += ": " + ReadWhole(errFile_);
  return failure;
}

}  // namespace qv::testing
