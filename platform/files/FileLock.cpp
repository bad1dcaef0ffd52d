#include "platform/files/FileLock.h"

#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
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

// What stands in the lock file's place when it is no regular file: "a symbolic link", say; empty
// for a regular file.
std::string NotARegularFile(mode_t mode) {
  if (S_ISREG(mode)) return {};
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "a file of an unknown kind";
}

}  // namespace

FileLock::FileLock(const std::string& target, const KeptFileName& name, std::chrono::milliseconds wait, int wake) {
  const std::string lockPath = target + ".lock";
  // The path escaped as it enters the reason: a line end in it cannot forge another line.
  const auto lockError = [&](int error) {
    return KeptFileSystemError(name, error, "cannot lock it with " + TerminalText(lockPath));
  };
  const auto refuseKind = [&](const std::string& kind) {
    throw KeptFileError(name, "cannot lock it with " + TerminalText(lockPath) + ": " + kind + ", not a regular file");
  };
  // The lock file is a regular file or nothing: what stands there otherwise is neither followed
  // nor opened, and nothing is created.
  struct stat info {};
  if (::lstat(lockPath.c_str(), &info) == 0) {
    if (const auto kind = NotARegularFile(info.st_mode); !kind.empty()) refuseKind(kind);
  } else if (errno != ENOENT && errno != ENOTDIR) {
    throw lockError(errno);
  }
  // Something put there since is caught by the open (a link, a folder) or by the status after it.
  fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd_ < 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) CheckKeptFileFolder(target, name);
    if (error == ELOOP) refuseKind(NotARegularFile(S_IFLNK));
    if (error == EISDIR) refuseKind(NotARegularFile(S_IFDIR));
    throw lockError(error);
  }
  const int statusError = ::fstat(fd_, &info) == 0 ? 0 : errno;
  if (statusError != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    if (statusError != 0) throw lockError(statusError);
    refuseKind(NotARegularFile(info.st_mode));
  }
  const auto fail = [&](int error) {
    ::close(fd_);
    fd_ = -1;
    if (error != EWOULDBLOCK) throw lockError(error);
    throw KeptFileError(name, "stayed locked by another process for " + SecondsText(wait) + " s");
  };
  // Another holder lets go by closing the lock file (also when its process ends): the wait blocks on
  // that close, watched before each try so that none is missed, until the time-out or the wake
  // descriptor (poll passes over a negative one).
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
      if (watch < 0 ||
          ::inotify_add_watch(watch, lockPath.c_str(), IN_CLOSE_WRITE | IN_CLOSE_NOWRITE | IN_DONT_FOLLOW) < 0) {
        const int watchError = errno;
        if (watch >= 0) ::close(watch);
        fail(watchError);
      }
      continue;  // try once more now that a release cannot pass unseen
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd waits[] = {{watch, POLLIN, 0}, {wake, POLLIN, 0}};
    if (left.count() <= 0 || ::poll(waits, 2, static_cast<int>(std::min<long long>(left.count(), 1 << 30))) == 0) {
      ::close(watch);
      fail(EWOULDBLOCK);
    }
    if (waits[1].revents != 0) {
      ::close(watch);
      ::close(fd_);
      fd_ = -1;
      throw KeptFileError(name, "the wait for its lock was given up", E_ABORT);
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
