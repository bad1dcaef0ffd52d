#pragma once
// A DTM instance's data set kept as a file: the bytes the DTM gives for its persistent data. The
// file is a regular file or nothing (a symbolic link is written through, anything else refused), a
// file this process may not write is refused, and saving is atomic: the file is the old data set
// or the new one, never half written. Writers of one data set hold its lock for their whole
// read-change-write. Errors are ComErrors that name the file and the reason.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qv {

class FileLock;
class KeptFileTemporary;

// The largest data-set file read; a larger one is refused before it is read.
inline constexpr std::uintmax_t kMaxDataSetBytes = std::uintmax_t{64} << 20;
// The source of the errors of the data-set reader the DTM uses.
inline constexpr const char* kDataSetReaderSource = "PropertyBag";

std::vector<std::uint8_t> LoadDataSetFile(const std::filesystem::path& file);
// Sees a data set with the DD classes of the DTM's device types, and may refuse it.
using DataSetCheck =
    std::function<void(const std::vector<std::uint8_t>& dataSet, const std::vector<std::string>& ddClasses)>;
// Starts a DTM with a data set, which it first hands to the check.
using DataSetStart = std::function<void(const std::vector<std::uint8_t>& dataSet, const DataSetCheck& checkDataSet)>;
// The check a data set of the file gets before a DTM takes it: its DD class (read alone from the
// data set's head) must be one of the DTM's, else it is refused by the file's name.
DataSetCheck DeviceClassCheck(const std::filesystem::path& file);
// Starts a DTM through start with the file's data set: a file too large or not starting as a data
// set is refused before it is read, a damaged one (checksum, version) with the DTM's reason, one of
// another device by its DD class; all by name.
void StartWithDataSetFile(const std::filesystem::path& file, const DataSetStart& start);
// Saved through the temporary file made before (MakeDataSetTemporary), when one is given.
void SaveDataSetFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& dataSet,
                     KeptFileTemporary* made = nullptr);
// The data set's temporary file, made beside it with its mode (under its lock); raises naming the
// file and the reason where it cannot be made.
std::unique_ptr<KeptFileTemporary> MakeDataSetTemporary(const std::filesystem::path& file);
// Refuses a data set that exists but may not be written (or is no regular file), and one in a
// folder that does not exist.
void CheckDataSetWritable(const std::filesystem::path& file);
// Refuses, before anything is locked or read whole, a data set that is not there, is empty, too
// large or does not start as a data set.
void CheckDataSetReadable(const std::filesystem::path& file);
// Refuses to write a new data set over a file that is not empty and not a data set of this program
// (its magic first, damaged or not), naming what it is.
void CheckDataSetReplaceable(const std::filesystem::path& file);

// How long a writer waits for another one that holds the data set.
inline constexpr std::chrono::milliseconds kDataSetLockWait{5000};
// The data set's writer lock; another process's is waited for up to `wait`, then refused, or until
// `wake` is readable (E_ABORT; -1 for none). Holding it, the writer removes the temporary files a
// killed writer left beside the data set.
std::unique_ptr<FileLock> LockDataSetFile(const std::filesystem::path& file,
                                          std::chrono::milliseconds wait = kDataSetLockWait, int wake = -1);

}  // namespace qv
