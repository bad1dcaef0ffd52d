#include "frame/host/dataset/DataSetFile.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "frame/host/common/EchoedInput.h"
#include "frame/host/dataset/EnteredValue.h"
#include "platform/com/HallmoorError.h"
#include "platform/com/errors/ComError.h"
#include "platform/files/FileLock.h"
#include "platform/files/KeptFile.h"
#include "platform/files/KeptFileTemporary.h"
#include "platform/propertybag/PropertyBag.h"
#include "platform/propertybag/PropertyBagFormat.h"

namespace qv {

namespace {

KeptFileName DataSetName(const std::filesystem::path& file) { return {"data set", "dtmframe", file.string()}; }

// Refuses a regular file that is too large or does not start as a data set, before it is read whole.
void CheckDataSetHead(const std::string& target, const KeptFileName& name) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(target, error)) return;
  if (std::filesystem::file_size(target, error) > kMaxDataSetBytes && !error) {
    throw KeptFileError(name, "larger than " + std::to_string(kMaxDataSetBytes >> 20) + " MB, not a data set");
  }
  std::ifstream stream(target, std::ios::binary);
  char head[sizeof propertybagformat::kMagic] = {};
  stream.read(head, sizeof head);
  if (stream.gcount() == 0) return;  // empty: said as such after the read
  if (stream.gcount() != sizeof head || !std::equal(std::begin(head), std::end(head), propertybagformat::kMagic)) {
    throw KeptFileError(name, "not a data set of this program");
  }
}

// Refuses a data set that is not one of this device: its DD class must be one of the DTM's.
void CheckDeviceClass(const std::vector<std::uint8_t>& bytes, const std::vector<std::string>& ddClasses,
                      const KeptFileName& name) {
  const auto refuse = [&](const std::string& why) {
    throw KeptFileError(name, "not a data set of this device: the entry \"DDCLASS\" " + why);
  };
  // DDCLASS is a head entry: read alone, not the whole data set, which the DTM reads. Without it
  // the whole is read first, so that a damaged data set is said to be damaged.
  auto peeked = PropertyBag::PeekEntry(bytes, "DDCLASS");
  if (!peeked) {
    const PropertyBag bag = PropertyBag::FromBytes(bytes);
    if (!bag.Contains("DDCLASS")) refuse("is missing");
    peeked = bag.Read("DDCLASS");
  }
  const Variant stored = *peeked;
  if (!stored.IsString()) refuse("holds no text");
  const std::string& ddClass = stored.AsString();
  if (std::find(ddClasses.begin(), ddClasses.end(), ddClass) != ddClasses.end()) return;
  std::string expected;
  for (const auto& each : ddClasses) expected += (expected.empty() ? "" : " or ") + each;
  refuse("names \"" + EchoedInput(ddClass) + "\", not " + expected);
}

// A data set that is not there: its folder named when that is missing, as every writer says it.
[[noreturn]] void RaiseNoDataSet(const std::string& target, const KeptFileName& name) {
  CheckKeptFileFolder(target, name);
  throw KeptFileError(name, "no such file");
}

}  // namespace

std::vector<std::uint8_t> LoadDataSetFile(const std::filesystem::path& file) {
  const auto name = DataSetName(file);
  const std::string target = KeptFileTarget(file.string(), name);
  const auto contents = ReadKeptFile(target, name);
  if (!contents) RaiseNoDataSet(target, name);
  if (contents->bytes.empty()) throw KeptFileError(name, "empty file");
  return {contents->bytes.begin(), contents->bytes.end()};
}

DataSetCheck DeviceClassCheck(const std::filesystem::path& file) {
  return
      [name = DataSetName(file)](const std::vector<std::uint8_t>& dataSet, const std::vector<std::string>& ddClasses) {
        CheckDeviceClass(dataSet, ddClasses, name);
      };
}

void StartWithDataSetFile(const std::filesystem::path& file, const DataSetStart& start) {
  const auto name = DataSetName(file);
  CheckDataSetHead(KeptFileTarget(file.string(), name), name);
  const auto bytes = LoadDataSetFile(file);
  try {
    start(bytes, DeviceClassCheck(file));
  } catch (const ComError& error) {
    // The data set's own faults (checksum, form; the DTM's reading of its records and version)
    // name the file.
    const bool dtmRefused =
        error.Source() == FrameErrorSource && (error.Number() == FRAME_E_TEXT || error.Number() == FRAME_E_OWN_TEXT);
    if (error.Source() != kDataSetReaderSource && !dtmRefused) throw;
    std::string reason = error.Description();
    const std::string_view preamble = "The persisted data cannot be read: ";
    if (reason.starts_with(preamble)) reason.erase(0, preamble.size());
    throw KeptFileError(DataSetName(file), reason);
  }
}

std::unique_ptr<KeptFileTemporary> MakeDataSetTemporary(const std::filesystem::path& file) {
  const auto name = DataSetName(file);
  const std::string target = KeptFileTarget(file.string(), name);
  return std::make_unique<KeptFileTemporary>(target, name, KeptFileMode(target, name));
}

void SaveDataSetFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes,
                     KeptFileTemporary* made) {
  const auto name = DataSetName(file);
  const auto target = KeptFileTarget(file.string(), name);
  CheckKeptFileWritable(target, name);
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (made) made->ReplaceTarget(text);
  else ReplaceKeptFile(target, name, text);
}

void CheckDataSetWritable(const std::filesystem::path& file) {
  const auto name = DataSetName(file);
  const std::string target = KeptFileTarget(file.string(), name);
  CheckKeptFileFolder(target, name);
  CheckKeptFileWritable(target, name);
}

void CheckDataSetReadable(const std::filesystem::path& file) {
  const auto name = DataSetName(file);
  const std::string target = KeptFileTarget(file.string(), name);
  const auto status = KeptFileStatus(target, name);
  if (!status) RaiseNoDataSet(target, name);
  CheckDataSetHead(target, name);
  std::error_code error;
  if (std::filesystem::is_regular_file(target, error) && std::filesystem::file_size(target, error) == 0 && !error)
    throw KeptFileError(name, "empty file");
}

void CheckDataSetReplaceable(const std::filesystem::path& file) {
  const auto name = DataSetName(file);
  const std::string target = KeptFileTarget(file.string(), name);
  if (!KeptFileStatus(target, name)) return;
  std::ifstream stream(target, std::ios::binary);
  std::string head(64, '\0');
  stream.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(stream.gcount()));
  if (head.empty() || head.starts_with(std::string_view(propertybagformat::kMagic, sizeof propertybagformat::kMagic))) {
    return;
  }
  // A hive is text, perhaps in UTF-16 and after a byte-order mark.
  std::string text;
  for (const char c : head) {
    if (c != '\0') text.push_back(c);
  }
  const auto at = text.find_first_not_of("\xEF\xBB\xBF\xFF\xFE");
  const std::string_view start = std::string_view(text).substr(at == std::string::npos ? text.size() : at);
  const bool hive = start.starts_with("Windows Registry Editor") || start.starts_with("REGEDIT4");
  throw KeptFileError(name, std::string(hive ? "a registry hive" : "a file that is not a data set of this program") +
                                ", which is not written over");
}

std::unique_ptr<FileLock> LockDataSetFile(const std::filesystem::path& file, std::chrono::milliseconds wait, int wake) {
  const auto name = DataSetName(file);
  const std::string target = KeptFileTarget(file.string(), name);
  auto lock = std::make_unique<FileLock>(target, name, wait, wake);
  // A writer killed before its rename left its temporary file (".NAME.qvXXXXXX") beside the data set;
  // no other writer can be using one while the lock is held.
  RemoveKeptFileLeftovers(target);
  return lock;
}

}  // namespace qv
