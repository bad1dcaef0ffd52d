#include "frame/host/session/SimStateFile.h"

#include "frame/host/dataset/DataSetFile.h"
#include "frame/simdevice/SimDeviceState.h"
#include "frame/simdevice/SimStateText.h"
#include "platform/com/errors/ComError.h"
#include "platform/files/FileLock.h"

namespace qv {

SimStateFile::SimStateFile(const std::filesystem::path& file)
    : name_{"simulated transmitter state", "dtmframe", file.string()}, target_(KeptFileTarget(file.string(), name_)),
      lock_(std::make_unique<FileLock>(target_, name_, kDataSetLockWait)) {}

SimStateFile::~SimStateFile() = default;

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

}  // namespace qv
