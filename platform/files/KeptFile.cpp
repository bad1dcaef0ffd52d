/*
 * Follows a path's links to the file itself, then checks it, reads it or tests it for writing,
 * turning failures into a ComError that names the file. KeptFileStatus is the shared gate:
 * ReadKeptFile and CheckKeptFileWritable start there, so a missing file ends them quietly and
 * anything but a regular file raises. Failed system calls go through KeptFileSystemError, which
 * picks the HRESULT, and on to KeptFileError, which builds the text. Nothing is remembered between
 * calls, so an answer holds just for the moment it was taken.
 */
#include "platform/files/KeptFile.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

#include "platform/files/FileDescriptor.h"
#include "platform/files/SystemReason.h"
#include "platform/terminaltext/TerminalText.h"

namespace qv {
namespace {

constexpr int kMaxLinks = 40;

bool IsRegular(const struct stat& info) { return S_ISREG(info.st_mode); }

[[noreturn]] void RaiseNotRegular(const KeptFileName& name) { throw KeptFileError(name, "not a regular file"); }

}  // namespace

// The reason is not escaped here, so a path put into it must be escaped first, as
// CheckKeptFileFolder does with its folder.
ComError KeptFileError(const KeptFileName& name, const std::string& reason, HRESULT number) {
  // The name escaped as it enters the message: a line end in it cannot forge another line.
  return ComError(number, name.source, name.kind + " " + TerminalText(name.shown) + ": " + reason);
}

ComError KeptFileSystemError(const KeptFileName& name, int error, const std::string& doing) {
  std::string reason = SystemReason(error);
  if (!doing.empty()) reason = doing + ": " + reason;
  return KeptFileError(name, reason, error == EACCES || error == EPERM || error == EROFS ? E_ACCESSDENIED : E_FAIL);
}

// Links are resolved at the last component; links among the folders are left to the system. A path
// that is missing or cannot be looked at is returned as it stands.
std::string KeptFileTarget(const std::string& path, const KeptFileName& name) {
  std::filesystem::path current = path;
  for (int links = 0;; ++links) {
    std::error_code error;
    const auto status = std::filesystem::symlink_status(current, error);
    if (error || !std::filesystem::is_symlink(status)) return current.string();
    // Forty links have been followed by now and this is one more, which is how a loop a -> b -> a
    // ends.
    if (links == kMaxLinks) throw KeptFileSystemError(name, ELOOP);
    const auto target = std::filesystem::read_symlink(current, error);
    if (error) throw KeptFileSystemError(name, error.value());
    // A relative link counts from its own folder: /d/a.ds -> ../e/b.ds becomes /d/../e/b.ds.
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
    // A missing folder gives ENOENT too, so a caller that must tell the two apart calls
    // CheckKeptFileFolder.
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
  // Checked again on the open descriptor, since the name may stand for something else by now; the
  // status then belongs to the bytes read.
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
  // Catches mode 0464 on our own file, which the superuser passes above and whose group write bit
  // defeats noWriteBit.
  const bool ownerMayNot = info->st_uid == ::geteuid() && (info->st_mode & S_IWUSR) == 0;
  if (noWriteBit || ownerMayNot) throw KeptFileSystemError(name, EACCES);
}

}  // namespace qv
