#include "platform/files/FileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace qv {

FileLock::FileLock(const std::string& target, const KeptFileName& name, std::chrono::milliseconds wait) {
  const std::string lockPath = target + ".lock";
  const auto lockError = [&](int error) { return KeptFileSystemError(name, error, "cannot lock it with " + lockPath); };
  fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd_ < 0) throw lockError(errno);
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (error == EINTR) continue;
    if (error != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
      ::close(fd_);
      if (error != EWOULDBLOCK) throw lockError(error);
      const auto seconds = std::chrono::duration<double>(wait).count();
      std::string shown = std::to_string(seconds);
      shown.erase(shown.find_last_not_of('0') + 1);
      if (shown.back() == '.') shown.pop_back();
      throw KeptFileError(name, "stayed locked by another process for " + shown + " s");
    }
    // Another process holds it: flock has no bounded wait, so look again shortly.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace qv
