#include "frame/host/DataSetFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/com/errors/ComError.h"

namespace qv {

namespace {

constexpr const char* kSource = "dtmframe";

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& reason) {
  throw ComError(E_FAIL, kSource, "data set " + file.string() + ": " + reason);
}

std::string SystemReason() { return std::strerror(errno); }

// Closes the descriptor and removes the temporary file unless it was handed over.
class TemporaryFile {
public:
  explicit TemporaryFile(const std::filesystem::path& target)
      : pattern_((target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path()) /
                 (std::string(".").append(target.filename().string()).append(".XXXXXX"))) {
    std::string name = pattern_.string();
    descriptor_ = ::mkstemp(name.data());
    if (descriptor_ < 0) Fail(target, "cannot create a temporary file beside it: " + SystemReason());
    path_ = name;
  }
  ~TemporaryFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  int Descriptor() const { return descriptor_; }
  const std::filesystem::path& Path() const { return path_; }
  // The file now belongs to the target: it stays.
  void Keep() { path_.clear(); }
  int Close() {
    const int result = ::close(descriptor_);
    descriptor_ = -1;
    return result;
  }

private:
  std::filesystem::path pattern_;
  std::filesystem::path path_;
  int descriptor_ = -1;
};

void WriteAll(int descriptor, const std::vector<std::uint8_t>& bytes, const std::filesystem::path& file) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const auto count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) Fail(file, "cannot write: " + SystemReason());
    written += static_cast<std::size_t>(count);
  }
}

}  // namespace

std::vector<std::uint8_t> LoadDataSetFile(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    Fail(file, std::filesystem::exists(file, error) ? "not a regular file" : "no such file");
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) Fail(file, "cannot open: " + SystemReason());
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) Fail(file, "cannot read: " + SystemReason());
  if (bytes.empty()) Fail(file, "empty file");
  return bytes;
}

void SaveDataSetFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::error_code error;
  if (std::filesystem::exists(file, error) && !std::filesystem::is_regular_file(file, error)) {
    Fail(file, "not a regular file");
  }
  TemporaryFile temporary(file);
  // The permissions of a file it replaces, else those a new file gets.
  const auto status = std::filesystem::status(file, error);
  mode_t mode = 0;
  if (!error && std::filesystem::exists(status)) {
    mode = static_cast<mode_t>(status.permissions() & std::filesystem::perms::mask);
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (::fchmod(temporary.Descriptor(), mode) != 0) Fail(file, "cannot set the permissions: " + SystemReason());
  WriteAll(temporary.Descriptor(), bytes, file);
  if (::fsync(temporary.Descriptor()) != 0) Fail(file, "cannot flush to the disk: " + SystemReason());
  if (temporary.Close() != 0) Fail(file, "cannot write: " + SystemReason());
  if (::rename(temporary.Path().c_str(), file.c_str()) != 0) Fail(file, "cannot replace: " + SystemReason());
  temporary.Keep();
  // The rename itself reaches the disk with the folder.
  const auto folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
  const int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (directory >= 0) {
    ::fsync(directory);
    ::close(directory);
  }
}

}  // namespace qv
