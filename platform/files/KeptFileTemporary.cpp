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

constexpr std::size_t kUniquePart = 6;

std::filesystem::path FolderOf(const std::filesystem::path& target) {
  return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

// ".NAME." (appended: GCC 12 warns falsely of an overlap in "." + name).
std::string HiddenPrefix(const std::filesystem::path& target) {
  std::string prefix(".");
  prefix.append(target.filename().string()).append(".");
  return prefix;
}

}  // namespace

KeptFileTemporary::KeptFileTemporary(const std::string& target, const KeptFileName& name, mode_t mode) {
  const std::filesystem::path path(target);
  path_ = (FolderOf(path) / (HiddenPrefix(path) + std::string(kUniquePart, 'X'))).string();
  fd_ = ::mkostemp(path_.data(), O_CLOEXEC);
  if (fd_ < 0) throw KeptFileSystemError(name, errno, "cannot create a temporary file beside it");
  if (::fchmod(fd_, mode) != 0) {
    const int error = errno;
    ::close(fd_);
    ::unlink(path_.c_str());
    throw KeptFileSystemError(name, error, "cannot create a temporary file beside it");
  }
}

KeptFileTemporary::~KeptFileTemporary() {
  ::close(fd_);
  ::unlink(path_.c_str());
}

mode_t KeptFileMode(const std::string& target, const KeptFileName& name) {
  if (const auto existing = KeptFileStatus(target, name)) return existing->st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

void RemoveKeptFileLeftovers(const std::string& target) {
  const std::filesystem::path path(target);
  const std::string prefix = HiddenPrefix(path);
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(FolderOf(path), error)) {
    const std::string leaf = entry.path().filename().string();
    const bool temporary = leaf.size() == prefix.size() + kUniquePart && leaf.starts_with(prefix) &&
                           std::all_of(leaf.begin() + static_cast<std::ptrdiff_t>(prefix.size()), leaf.end(),
                                       [](unsigned char c) { return std::isalnum(c) != 0; });
    if (temporary && entry.is_regular_file(error) && !entry.is_symlink(error))
      std::filesystem::remove(entry.path(), error);
  }
}

}  // namespace qv
