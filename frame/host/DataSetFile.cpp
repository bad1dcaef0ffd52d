/*
 * Reads and writes a data set as one block of raw bytes through the kept-file helpers. Each
 * function builds the same name record from the path and resolves the target with it, so loading,
 * saving, checking and locking agree on the target and name it alike in their errors.
 */
#include "frame/host/DataSetFile.h"

#include <string>
#include <string_view>

#include "platform/files/FileLock.h"
#include "platform/files/KeptFile.h"

namespace qv {

namespace {

KeptFileName DataSetName(const std::filesystem::path& file) { return {"data set", "dtmframe", file.string()}; }

}  // namespace

std::vector<std::uint8_t> LoadDataSetFile(const std::filesystem::path& file) {
  const auto name = DataSetName(file);
  const auto contents = ReadKeptFile(KeptFileTarget(file.string(), name), name);
  if (!contents) throw KeptFileError(name, "no such file");
  // A file of zero bytes is refused like a missing one, so a caller that gets a result has at
  // least one byte.
  if (contents->bytes.empty()) throw KeptFileError(name, "empty file");
  return {contents->bytes.begin(), contents->bytes.end()};
}

void SaveDataSetFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  const auto name = DataSetName(file);
  const auto target = KeptFileTarget(file.string(), name);
  CheckKeptFileWritable(target, name);
  ReplaceKeptFile(target, name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void CheckDataSetWritable(const std::filesystem::path& file) {
  const auto name = DataSetName(file);
  CheckKeptFileWritable(KeptFileTarget(file.string(), name), name);
}

std::unique_ptr<FileLock> LockDataSetFile(const std::filesystem::path& file, std::chrono::milliseconds wait) {
  const auto name = DataSetName(file);
  return std::make_unique<FileLock>(KeptFileTarget(file.string(), name), name, wait);
}

}  // namespace qv
