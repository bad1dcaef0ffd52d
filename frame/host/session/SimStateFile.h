#pragma once
// The simulated transmitter's state kept in a file across runs (dtmframe --sim-state FILE): a file
// that is no regular file or may not be written is refused before anything is done; the file is
// locked for the whole run ("FILE.lock" beside it, which stays), read into the device when it
// starts and written back atomically at the end, also when a Ctrl-C ends the run at once (from the
// state kept after each transaction, through a temporary file made beside it when the state is
// first kept). A file that does not exist leaves the device as it starts; a damaged one is refused
// with its name and the line.

#include <filesystem>
#include <memory>

#include "platform/files/KeptFile.h"

namespace qv {

class FileLock;
class KeptFileTemporary;
class SimDeviceState;

class SimStateFile {
public:
  // Checks the file, then takes its lock (waiting for another run as long as a data set's writer
  // does, a Ctrl-C giving the wait up) and removes the temporary files a killed run left beside it.
  explicit SimStateFile(const std::filesystem::path& file);
  ~SimStateFile();
  SimStateFile(const SimStateFile&) = delete;
  SimStateFile& operator=(const SimStateFile&) = delete;

  void Load(SimDeviceState& state) const;
  void Save(const SimDeviceState& state) const;
  // Keeps the state at hand for a Ctrl-C that ends the run at once, which then writes it. The
  // first call makes the temporary file that end writes, or raises naming the file and the reason.
  void KeepForAnEndAtOnce(const SimDeviceState& state);

private:
  KeptFileName name_;
  std::string target_;
  std::unique_ptr<FileLock> lock_;
  std::unique_ptr<KeptFileTemporary> atOnce_;
};

}  // namespace qv
