/*
 * Writes new bytes under a marked name beside the kept file, then renames that over it.
 * ReplaceKeptFile runs the whole path: KeptFileMode settles the mode, the constructor creates the
 * file with it, and ReplaceTarget writes, flushes, closes and renames. Meanwhile fd_ and path_
 * record what is still to clean up: the destructor closes the one unless it is -1 and unlinks the
 * other unless it is empty, so a failure in ReplaceTarget needs no cleanup of its own.
 * RemoveKeptFileLeftovers recognises the same names through MarkedPrefix.
 */
#include "platform/files/KeptFileTemporary.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {
namespace {

// The mark of this project's own temporary files, before the unique part mkstemp fills in.
constexpr std::string_view kMark = "qv";
constexpr std::size_t kUniquePart = 6;
// Two dots, the two-byte mark and six unique characters make 10; a longer mark fails here until
// the header's figure follows.
static_assert(kKeptFileTemporaryExtra == 2 + kMark.size() + kUniquePart);

constexpr const char* kCannotCreate = "cannot create a temporary file beside it";

std::filesystem::path FolderOf(const std::filesystem::path& target) {
  return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

// ".NAME.qv" (appended: GCC 12 warns falsely of an overlap in "." + name).
std::string MarkedPrefix(const std::filesystem::path& target) {
  std::string prefix(".");
  prefix.append(target.filename().string()).append(".").append(kMark);
  return prefix;
}

}  // namespace

KeptFileTemporary::KeptFileTemporary(const std::string& target, const KeptFileName& name, mode_t mode)
    : target_(target), name_(name) {
  const std::filesystem::path path(target);
  path_ = (FolderOf(path) / (MarkedPrefix(path) + std::string(kUniquePart, 'X'))).string();
  // mkostemp puts the unique letters into path_ itself, so path_ names the real file from here on.
  fd_ = ::mkostemp(path_.data(), O_CLOEXEC);
  if (fd_ < 0) {
    const int error = errno;
    path_.clear();
    throw KeptFileSystemError(name, error, kCannotCreate);
  }
  if (::fchmod(fd_, mode) != 0) {
    // A constructor that throws gets no destructor call, so the file is closed and removed here,
    // with errno saved before those calls can change it.
    const int error = errno;
    ::close(fd_);
    ::unlink(path_.c_str());
    path_.clear();
    throw KeptFileSystemError(name, error, kCannotCreate);
  }
}

KeptFileTemporary::~KeptFileTemporary() {
  if (fd_ >= 0) ::close(fd_);
  if (!path_.empty()) ::unlink(path_.c_str());
}

void KeptFileTemporary::ReplaceTarget(std::string_view bytes) {
  const auto fail = [&](int error, const char* doing) { throw KeptFileSystemError(name_, error, doing); };
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t count = ::pwrite(fd_, bytes.data() + written, bytes.size() - written, static_cast<off_t>(written));
    if (count < 0) {
      if (errno == EINTR) continue;
      fail(errno, "cannot write");
    }
    written += static_cast<std::size_t>(count);
  }
  // What an earlier write left past the end goes.
  if (::ftruncate(fd_, static_cast<off_t>(bytes.size())) != 0) fail(errno, "cannot write");
  // The bytes must be on the disk before the rename, or a crash could leave the target's name on a
  // file without its content.
  if (::fsync(fd_) != 0) fail(errno, "cannot flush to the disk");
  const int fd = fd_;
  // Cleared before the close, so that the destructor does not close the same number again when the
  // close reports an error.
  fd_ = -1;
  if (::close(fd) != 0) fail(errno, "cannot write");

  // The rename replaces whatever is at the target: make sure that is still a file (or nothing).
  struct stat now {};
  // lstat, not stat: a link put at the target meanwhile is refused instead of being replaced.
  if (::lstat(target_.c_str(), &now) == 0 && !S_ISREG(now.st_mode)) throw KeptFileError(name_, "not a regular file");
  if (::rename(path_.c_str(), target_.c_str()) != 0) fail(errno, "cannot replace");
  path_.clear();
  // The rename itself reaches the disk with the folder.
  const int directory = ::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory >= 0) {
    ::fsync(directory);
    ::close(directory);
  }
}

mode_t KeptFileMode(const std::string& target, const KeptFileName& name) {
  if (const auto existing = KeptFileStatus(target, name)) return existing->st_mode & 07777;
  // The umask can be read only by setting it, so it is put back at once; 022 gives a new file
  // 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

void RemoveKeptFileLeftovers(const std::string& target) {
  const std::filesystem::path path(target);
  const std::string prefix = MarkedPrefix(path);
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(FolderOf(path), error)) {
    const std::string leaf = entry.path().filename().string();
    const bool temporary = leaf.size() == prefix.size() + kUniquePart && leaf.starts_with(prefix) &&
                           std::all_of(leaf.begin() + static_cast<std::ptrdiff_t>(prefix.size()), leaf.end(),
                                       [](unsigned char c) { return std::isalnum(c) != 0; });
    // is_regular_file follows links, hence the separate test for one.
    if (temporary && entry.is_regular_file(error) && !entry.is_symlink(error))
      std::filesystem::remove(entry.path(), error);
  }
}

void ReplaceKeptFile(const std::string& target, const KeptFileName& name, std::string_view bytes) {
  KeptFileTemporary(target, name, KeptFileMode(target, name)).ReplaceTarget(bytes);
}

}  // namespace qv
