#include "platform/files/KeptFile.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <utility>

#include "platform/terminaltext/TerminalText.h"

namespace qv {
namespace {

constexpr int kMaxLinks = 40;

bool IsRegular(const struct stat& info) { return S_ISREG(info.st_mode); }

[[noreturn]] void RaiseNotRegular(const KeptFileName& name) { throw KeptFileError(name, "not a regular file"); }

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

std::filesystem::path FolderOf(const std::string& target) {
  const auto folder = std::filesystem::path(target).parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

}  // namespace

ComError KeptFileError(const KeptFileName& name, const std::string& reason, HRESULT number) {
  // The name escaped as it enters the message: a line end in it cannot forge another line.
  return ComError(number, name.source, name.kind + " " + TerminalText(name.shown) + ": " + reason);
}

ComError KeptFileSystemError(const KeptFileName& name, int error, const std::string& doing) {
  std::string reason = std::strerror(error);
  if (!reason.empty()) reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
  if (!doing.empty()) reason = doing + ": " + reason;
  return KeptFileError(name, reason, error == EACCES || error == EPERM || error == EROFS ? E_ACCESSDENIED : E_FAIL);
}

std::string KeptFileTarget(const std::string& path, const KeptFileName& name) {
  std::filesystem::path current = path;
  for (int links = 0;; ++links) {
    std::error_code error;
    const auto status = std::filesystem::symlink_status(current, error);
    if (error || !std::filesystem::is_symlink(status)) return current.string();
    if (links == kMaxLinks) throw KeptFileSystemError(name, ELOOP);
    const auto target = std::filesystem::read_symlink(current, error);
    if (error) throw KeptFileSystemError(name, error.value());
    current = target.is_absolute() ? target : current.parent_path() / target;
  }
}

void CheckKeptFileFolder(const std::string& target, const KeptFileName& name, HRESULT number) {
  const auto folder = std::filesystem::path(target).parent_path();
  if (folder.empty()) return;
  std::error_code error;
  const auto status = std::filesystem::status(folder, error);
  // A folder that cannot be looked at (no search permission above it) is left to the file's own error.
  if (std::filesystem::status_known(status) && !std::filesystem::is_directory(status)) {
    throw KeptFileError(name, "no such folder " + TerminalText(folder.string()), number);
  }
}

std::optional<struct stat> KeptFileStatus(const std::string& target, const KeptFileName& name) {
  struct stat info {};
  if (::stat(target.c_str(), &info) != 0) {
    if (errno == ENOENT) return std::nullopt;
    throw KeptFileSystemError(name, errno);
  }
  if (!IsRegular(info)) RaiseNotRegular(name);
  return info;
}

std::optional<KeptFileContents> ReadKeptFile(const std::string& target, const KeptFileName& name) {
  if (!KeptFileStatus(target, name)) return std::nullopt;
  // Non-blocking, so that a FIFO put in the file's place meanwhile does not hang the open.
  FileDescriptor fd(::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.Get() < 0) {
    if (errno == ENOENT) return std::nullopt;
    throw KeptFileSystemError(name, errno);
  }
  KeptFileContents contents;
  if (::fstat(fd.Get(), &contents.info) != 0) throw KeptFileSystemError(name, errno);
  if (!IsRegular(contents.info)) RaiseNotRegular(name);

  contents.bytes.reserve(static_cast<std::size_t>(contents.info.st_size));
  char buffer[65536];
  while (true) {
    const ssize_t count = ::read(fd.Get(), buffer, sizeof buffer);
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      throw KeptFileSystemError(name, errno);
    }
    contents.bytes.append(buffer, static_cast<std::size_t>(count));
  }
  return contents;
}

void CheckKeptFileWritable(const std::string& target, const KeptFileName& name) {
  const auto info = KeptFileStatus(target, name);
  if (!info) return;
  if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) throw KeptFileSystemError(name, errno);
  // The superuser passes the access check; a file nobody may write is read-only to it all the same.
  const bool noWriteBit = (info->st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
  const bool ownerMayNot = info->st_uid == ::geteuid() && (info->st_mode & S_IWUSR) == 0;
  if (noWriteBit || ownerMayNot) throw KeptFileSystemError(name, EACCES);
}

void ReplaceKeptFile(const std::string& target, const KeptFileName& name, std::string_view bytes) {
  mode_t mode = 0;
  if (const auto existing = KeptFileStatus(target, name)) {
    mode = existing->st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }

  const auto folder = FolderOf(target);
  // Hidden beside the target (appended: GCC 12 warns falsely of an overlap in "." + name).
  std::string hidden(".");
  hidden.append(std::filesystem::path(target).filename().string()).append(".XXXXXX");
  std::string temporary = (folder / hidden).string();
  FileDescriptor fd(::mkstemp(temporary.data()));
  if (fd.Get() < 0) throw KeptFileSystemError(name, errno, "cannot create a temporary file beside it");
  const auto fail = [&](int error, const char* doing) {
    ::unlink(temporary.c_str());
    throw KeptFileSystemError(name, error, doing);
  };
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t count = ::write(fd.Get(), bytes.data() + written, bytes.size() - written);
    if (count < 0) {
      if (errno == EINTR) continue;
      fail(errno, "cannot write");
    }
    written += static_cast<std::size_t>(count);
  }
  if (::fchmod(fd.Get(), mode) != 0) fail(errno, "cannot set the permissions");
  if (::fsync(fd.Get()) != 0) fail(errno, "cannot flush to the disk");
  if (::close(fd.Release()) != 0) fail(errno, "cannot write");

  // The rename replaces whatever is at the target: make sure that is still a file (or nothing).
  struct stat now {};
  if (::lstat(target.c_str(), &now) == 0 && !IsRegular(now)) {
    ::unlink(temporary.c_str());
    RaiseNotRegular(name);
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) fail(errno, "cannot replace");
  // The rename itself reaches the disk with the folder.
  FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.Get() >= 0) ::fsync(directory.Get());
}

}  // namespace qv
