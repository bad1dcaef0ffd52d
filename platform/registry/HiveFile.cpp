#include "platform/registry/HiveFile.h"

#include <cerrno>
#include <cctype>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <utility>

namespace qv {
namespace {

constexpr int kMaxLinks = 40;

bool IsRegular(const struct stat& info) { return S_ISREG(info.st_mode); }

[[noreturn]] void RaiseNotRegular(const std::string& shownPath) {
  throw HiveFileError(shownPath, "not a regular file");
}

// Closes the descriptor when it goes out of scope.
class FileDescriptor {
public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }
  int Release() { return std::exchange(fd_, -1); }

private:
  int fd_;
};

}  // namespace

ComError HiveFileError(const std::string& path, const std::string& reason, HRESULT number) {
  return ComError(number, kRegistryErrorSource, "registry hive " + path + ": " + reason);
}

ComError HiveSystemError(const std::string& path, int error, const std::string& doing) {
  std::string reason = std::strerror(error);
  if (!reason.empty()) reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
  if (!doing.empty()) reason = doing + ": " + reason;
  return HiveFileError(path, reason, error == EACCES || error == EPERM || error == EROFS ? E_ACCESSDENIED : E_FAIL);
}

std::string HiveTargetPath(const std::string& path) {
  std::filesystem::path current = path;
  for (int links = 0;; ++links) {
    std::error_code error;
    const auto status = std::filesystem::symlink_status(current, error);
    if (error || !std::filesystem::is_symlink(status)) return current.string();
    if (links == kMaxLinks) throw HiveSystemError(path, ELOOP);
    const auto target = std::filesystem::read_symlink(current, error);
    if (error) throw HiveSystemError(path, error.value());
    current = target.is_absolute() ? target : current.parent_path() / target;
  }
}

std::optional<struct stat> HiveFileStatus(const std::string& target, const std::string& shownPath) {
  struct stat info {};
  if (::stat(target.c_str(), &info) != 0) {
    if (errno == ENOENT) return std::nullopt;
    throw HiveSystemError(shownPath, errno);
  }
  if (!IsRegular(info)) RaiseNotRegular(shownPath);
  return info;
}

std::optional<HiveFileContents> ReadHiveFile(const std::string& target, const std::string& shownPath) {
  if (!HiveFileStatus(target, shownPath)) return std::nullopt;
  // Non-blocking, so that a FIFO put in the file's place meanwhile does not hang the open.
  FileDescriptor fd(::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.Get() < 0) {
    if (errno == ENOENT) return std::nullopt;
    throw HiveSystemError(shownPath, errno);
  }
  HiveFileContents contents;
  if (::fstat(fd.Get(), &contents.info) != 0) throw HiveSystemError(shownPath, errno);
  if (!IsRegular(contents.info)) RaiseNotRegular(shownPath);

  contents.text.reserve(static_cast<std::size_t>(contents.info.st_size));
  char buffer[65536];
  while (true) {
    const ssize_t count = ::read(fd.Get(), buffer, sizeof buffer);
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      throw HiveSystemError(shownPath, errno);
    }
    contents.text.append(buffer, static_cast<std::size_t>(count));
  }
  return contents;
}

void CheckHiveWritable(const std::string& target, const std::string& shownPath) {
  const auto info = HiveFileStatus(target, shownPath);
  if (!info) return;
  if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) throw HiveSystemError(shownPath, errno);
  // The superuser passes the access check; a file nobody may write is read-only to it all the same.
  const bool noWriteBit = (info->st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
  const bool ownerMayNot = info->st_uid == ::geteuid() && (info->st_mode & S_IWUSR) == 0;
  if (noWriteBit || ownerMayNot) throw HiveSystemError(shownPath, EACCES);
}

void ReplaceHiveFile(const std::string& target, const std::string& shownPath, const std::string& text) {
  mode_t mode = 0644;
  if (const auto existing = HiveFileStatus(target, shownPath)) mode = existing->st_mode & 07777;

  std::string temporary = target + ".XXXXXX";
  FileDescriptor fd(::mkstemp(temporary.data()));
  if (fd.Get() < 0) throw HiveSystemError(shownPath, errno);
  const auto fail = [&](int error) {
    ::unlink(temporary.c_str());
    throw HiveSystemError(shownPath, error);
  };
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t count = ::write(fd.Get(), text.data() + written, text.size() - written);
    if (count < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    written += static_cast<std::size_t>(count);
  }
  if (::fchmod(fd.Get(), mode) != 0 || ::fsync(fd.Get()) != 0) fail(errno);
  if (::close(fd.Release()) != 0) fail(errno);

  // The rename replaces whatever is at the target: make sure that is still a file (or nothing).
  struct stat now {};
  if (::lstat(target.c_str(), &now) == 0 && !IsRegular(now)) {
    ::unlink(temporary.c_str());
    RaiseNotRegular(shownPath);
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) fail(errno);
}

}  // namespace qv
