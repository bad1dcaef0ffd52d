#pragma once
// An exclusive lock among processes on a kept file: a lock file "<target>.lock" beside it (kept
// after use), locked with flock until the object is destroyed. The lock file is a regular file or
// nothing: a link, FIFO, device or folder in its place is refused without being followed or opened
// ("<kind> <path>: cannot lock it with <path>.lock: a FIFO, not a regular file"). Another holder is
// waited for up to a bound (the wait blocks until the lock file is closed), then the lock is
// refused with "<kind> <path>: stayed locked by another process for N s". A wake descriptor (-1:
// none) that is or becomes readable gives the wait up at once: E_ABORT, "<kind> <path>: the wait
// for its lock was given up" (a free lock is taken all the same).

#include <chrono>
#include <string>

#include "platform/files/KeptFile.h"

namespace qv {

class FileLock {
public:
  FileLock(const std::string& target, const KeptFileName& name, std::chrono::milliseconds wait, int wake);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

private:
  int fd_ = -1;
};

}  // namespace qv
