#include "frame/host/session/SimStateFile.h"

#include <sys/types.h>
#include <unistd.h>

#include <array>
#include <atomic>

#include "frame/host/console/EndAtOnceFiles.h"
#include "frame/host/console/InterruptRequest.h"
#include "frame/host/dataset/DataSetFile.h"
#include "frame/simdevice/SimDeviceState.h"
#include "frame/simdevice/SimStateText.h"
#include "platform/com/errors/ComError.h"
#include "platform/files/FileLock.h"
#include "platform/files/KeptFileTemporary.h"

namespace qv {

namespace {
// The latest state, as text, for an end at once: written by the run into the slot not current,
// then made current, so that the signal handler reads a whole text. The temporary file is made
// before the handler may use it.
struct KeptForAnEndAtOnce {
  const char* target = nullptr;
  const char* temporary = nullptr;
  int descriptor = -1;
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
  if (slot < 0 || kept.descriptor < 0) return;
  const std::string& text = kept.texts[static_cast<std::size_t>(slot)];
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t count =
        ::pwrite(kept.descriptor, text.data() + written, text.size() - written, static_cast<off_t>(written));
    if (count <= 0) break;
    written += static_cast<std::size_t>(count);
  }
  // Not synced: the end at once is to be at once, and the written pages outlive the process.
  if (written != text.size() || ::rename(kept.temporary, kept.target) != 0) ::unlink(kept.temporary);
}
}  // namespace

SimStateFile::SimStateFile(const std::filesystem::path& file)
    : name_{"simulated transmitter state", "dtmframe", file.string()}, target_(KeptFileTarget(file.string(), name_)) {
  // A refused file gets no lock beside it; the check holds again once the lock is held.
  CheckKeptFileWritable(target_, name_);
  lock_ = std::make_unique<FileLock>(target_, name_, kDataSetLockWait, InterruptRequest::HeardDescriptor());
  CheckKeptFileWritable(target_, name_);
  RemoveKeptFileLeftovers(target_);
}

SimStateFile::~SimStateFile() {
  EndAtOnceFiles::WriteStateWith(nullptr);
  auto& kept = AtOnce();
  kept.current.store(-1);
  kept.descriptor = -1;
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

void SimStateFile::KeepForAnEndAtOnce(const SimDeviceState& state) {
  auto& kept = AtOnce();
  if (!atOnce_) {
    atOnce_ = std::make_unique<KeptFileTemporary>(target_, name_, KeptFileMode(target_, name_));
    kept.current.store(-1);
    kept.target = target_.c_str();
    kept.temporary = atOnce_->Path().c_str();
    kept.descriptor = atOnce_->Descriptor();
    EndAtOnceFiles::WriteStateWith(WriteKeptAtOnce);
  }
  const int next = kept.current.load() == 0 ? 1 : 0;
  kept.texts[static_cast<std::size_t>(next)] = SimConfigurationText(state.configuration);
  kept.current.store(next);
  // Both Ctrl-Cs of an end at once, for tests of the program.
  InterruptRequest::TestPointTwice("state-kept");
}

}  // namespace qv
