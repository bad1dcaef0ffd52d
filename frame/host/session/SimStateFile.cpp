#include "frame/host/session/SimStateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>

#include "frame/host/console/InterruptRequest.h"
#include "frame/host/dataset/DataSetFile.h"
#include "frame/simdevice/SimDeviceState.h"
#include "frame/simdevice/SimStateText.h"
#include "platform/com/errors/ComError.h"
#include "platform/files/FileLock.h"

namespace qv {

namespace {
// The latest state, as text, for an end at once: written by the run into the slot not current,
// then made current, so that the signal handler reads a whole text.
struct KeptForAnEndAtOnce {
  std::string target;
  std::string temporary;
  mode_t mode = 0600;
  std::array<std::string, 2> texts;
  std::atomic<int> current{-1};
};
KeptForAnEndAtOnce& AtOnce() {
  static KeptForAnEndAtOnce kept;
  return kept;
}

// Only calls a signal handler may make.
void WriteKeptAtOnce() noexcept {
  auto& kept = AtOnce();
  const int slot = kept.current.load();
  if (slot < 0) return;
  const std::string& text = kept.texts[static_cast<std::size_t>(slot)];
  const int fd = ::open(kept.temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kept.mode);
  if (fd < 0) return;
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t count = ::write(fd, text.data() + written, text.size() - written);
    if (count <= 0) break;
    written += static_cast<std::size_t>(count);
  }
  // Not synced: the end at once is to be at once, and the written pages outlive the process.
  const bool whole = written == text.size();
  ::close(fd);
  if (!whole || ::rename(kept.temporary.c_str(), kept.target.c_str()) != 0) ::unlink(kept.temporary.c_str());
}
}  // namespace

SimStateFile::SimStateFile(const std::filesystem::path& file)
    : name_{"simulated transmitter state", "dtmframe", file.string()}, target_(KeptFileTarget(file.string(), name_)),
      lock_(std::make_unique<FileLock>(target_, name_, kDataSetLockWait)) {}

SimStateFile::~SimStateFile() {
  InterruptRequest::BeforeEndingAtOnce(nullptr);
  AtOnce().current.store(-1);
}

void SimStateFile::Load(SimDeviceState& state) const {
  const auto contents = ReadKeptFile(target_, name_);
  if (!contents) return;
  try {
    ReadSimConfigurationText(contents->bytes, state.configuration);
  } catch (const ComError& error) {
    throw KeptFileError(name_, error.Description());
  }
}

void SimStateFile::Save(const SimDeviceState& state) const {
  CheckKeptFileWritable(target_, name_);
  ReplaceKeptFile(target_, name_, SimConfigurationText(state.configuration));
}

void SimStateFile::KeepForAnEndAtOnce(const SimDeviceState& state) const {
  auto& kept = AtOnce();
  if (kept.target != target_) {
    kept.current.store(-1);
    const auto path = std::filesystem::path(target_);
    // Appended: GCC 12 warns falsely of an overlap in "." + name.
    std::string hidden(".");
    hidden.append(path.filename().string()).append(".at-once");
    kept.temporary = (path.parent_path() / hidden).string();
    if (const auto existing = KeptFileStatus(target_, name_)) {
      kept.mode = existing->st_mode & 07777;
    } else {
      const mode_t mask = ::umask(0);
      ::umask(mask);
      kept.mode = 0666 & ~mask;
    }
    kept.target = target_;
    InterruptRequest::BeforeEndingAtOnce(WriteKeptAtOnce);
  }
  const int next = kept.current.load() == 0 ? 1 : 0;
  kept.texts[static_cast<std::size_t>(next)] = SimConfigurationText(state.configuration);
  kept.current.store(next);
}

}  // namespace qv
