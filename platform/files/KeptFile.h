#pragma once
// A file a program keeps its data in (a registry hive, a data set). It is a regular file or
// nothing: a symbolic link is followed and its target read and written in its place (the link
// stays a link); a device, FIFO, socket or directory is refused without being opened for writing
// or blocking on it. Errors name the file and the reason: "<kind> <path>: <reason>".

#include <optional>
#include <string>
#include <sys/stat.h>

#include "platform/com/errors/ComError.h"

namespace qv {

// How errors name a kept file: "registry hive" with the source "Registry", say, and the path as
// the user knows it.
struct KeptFileName {
  std::string kind;
  std::string source;
  std::string shown;
};

// "<kind> <shown>: <reason>".
ComError KeptFileError(const KeptFileName& name, const std::string& reason, HRESULT number = E_FAIL);
// The error of a failed system call: "<kind> <shown>: [<doing>: ]<reason>"; access errors are
// E_ACCESSDENIED.
ComError KeptFileSystemError(const KeptFileName& name, int error, const std::string& doing = {});

// The file a path stands for: the path with its symbolic links followed (the target need not
// exist). Raises for a loop of links.
std::string KeptFileTarget(const std::string& path, const KeptFileName& name);

// Raises "no such folder <folder>" when nothing or a file that is no folder stands where the
// target's folder should be.
void CheckKeptFileFolder(const std::string& target, const KeptFileName& name, HRESULT number = E_FAIL);

// The file's status, or nothing when it does not exist; raises when it is not a regular file.
std::optional<struct stat> KeptFileStatus(const std::string& target, const KeptFileName& name);

struct KeptFileContents {
  struct stat info {};
  std::string bytes;
};
// The file's bytes, or nothing when it does not exist. Never blocks on a FIFO nor reads a device.
std::optional<KeptFileContents> ReadKeptFile(const std::string& target, const KeptFileName& name);

// Raises "permission denied" when the existing file may not be written: no write permission for
// this process, or no write bit for anybody (read-only even to the superuser), or none for its
// owner when that is us.
void CheckKeptFileWritable(const std::string& target, const KeptFileName& name);

}  // namespace qv
