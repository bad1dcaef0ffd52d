/*
 * Reads a file whole, or tells why it could not be opened for reading; both functions open with
 * the same flags and report a failing file through the return value instead of raising.
 */
#include "platform/files/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/FileDescriptor.h"

namespace qv {
namespace {

constexpr int kReadOnlyFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

}  // namespace

std::optional<std::string> ReadRegularFile(const std::string& path) {
  const FileDescriptor fd(::open(path.c_str(), kReadOnlyFlags));
  struct stat info {};
  if (fd.Get() < 0 || ::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  // The size the file has now, in one read; a file that grows meanwhile is read to its end.
  std::string bytes(static_cast<std::size_t>(info.st_size) + 1, '\0');
  std::size_t filled = 0;
  while (true) {
    // The buffer starts one byte larger than the file, so an unchanged file of 100 bytes still has
    // room for the read that returns 0. A full buffer must grow first: a read of 0 bytes would
    // look like the end of the file.
    if (filled == bytes.size()) bytes.resize(bytes.size() * 2);
    const ssize_t count = ::read(fd.Get(), bytes.data() + filled, bytes.size() - filled);
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    filled += static_cast<std::size_t>(count);
  }
  bytes.resize(filled);
  return bytes;
}

std::string RegularFileReadRefusal(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::strerror(errno);
  if (!S_ISREG(info.st_mode)) return "not a regular file";
  const FileDescriptor fd(::open(path.c_str(), kReadOnlyFlags));
  if (fd.Get() < 0) return std::strerror(errno);
  return {};
}

}  // namespace qv
