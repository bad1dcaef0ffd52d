#include "platform/files/FileLock.h"

#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>

#include "platform/terminaltext/TerminalText.h"

namespace qv {

namespace {

// "0.02", "10": the seconds of a wait without trailing zeros.
std::string SecondsText(std::chrono::milliseconds wait) {
  std::string shown = std::to_string(std::chrono::duration<double>(wait).count());
  shown.erase(shown.find_last_not_of('0') + 1);
  if (shown.back() == '.') shown.pop_back();
  return shown;
}

}  // namespace

FileLock::FileLock(const std::string& target, const KeptFileName& name, std::chrono::milliseconds wait) {
  const std::string lockPath = target + ".lock";
  // The path escaped as it enters the reason: a line end in it cannot forge another line.
  const auto lockError = [&](int error) {
    return KeptFileSystemError(name, error, "cannot lock it with " + TerminalText(lockPath));
  };
  fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd_ < 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) CheckKeptFileFolder(target, name);
    throw lockError(error);
  }
  const auto fail = [&](int error) {
    ::close(fd_);
    fd_ = -1;
    if (error != EWOULDBLOCK) throw lockError(error);
    throw KeptFileError(name, "stayed locked by another process for " + SecondsText(wait) + " s");
  };
  // Another holder lets go by closing the lock file (also when its process ends): the wait blocks on
  // that close, watched before each try so that none is missed, until the time-out.
  int watch = -1;
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (error == EINTR) continue;
    if (error != EWOULDBLOCK) {
      if (watch >= 0) ::close(watch);
      fail(error);
    }
    if (watch < 0) {
      watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
      if (watch < 0 || ::inotify_add_watch(watch, lockPath.c_str(), IN_CLOSE_WRITE | IN_CLOSE_NOWRITE) < 0) {
        const int watchError = errno;
        if (watch >= 0) ::close(watch);
        fail(watchError);
      }
      continue;  // try once more now that a release cannot pass unseen
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd released{watch, POLLIN, 0};
    if (left.count() <= 0 || ::poll(&released, 1, static_cast<int>(std::min<long long>(left.count(), 1 << 30))) == 0) {
      ::close(watch);
      fail(EWOULDBLOCK);
    }
    char events[4096];
    while (::read(watch, events, sizeof events) > 0) {
    }
  }
  if (watch >= 0) ::close(watch);
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace qv
