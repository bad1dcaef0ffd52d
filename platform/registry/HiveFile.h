#pragma once
// The file behind a registry hive. It is a regular file or nothing: a symbolic link is followed and
// its target read and written in its place (the link stays a link); a device, FIFO, socket or
// directory is refused without being opened for writing or blocking on it. Errors name the file and
// the reason: "registry hive /x/y: not a regular file".

#include <optional>
#include <string>
#include <sys/stat.h>

#include "platform/com/errors/ComError.h"
#include "platform/files/KeptFile.h"

namespace qv {

// The source of every error the hive raises.
inline constexpr const char* kRegistryErrorSource = "Registry";

// How the hive's errors name its file: "registry hive <path>".
KeptFileName HiveFileName(const std::string& shownPath);

// "registry hive <path>: <reason>".
ComError HiveFileError(const std::string& path, const std::string& reason, HRESULT number = E_FAIL);
// The error of a failed system call on the hive's file: "registry hive <path>: [<doing>: ]<reason>".
ComError HiveSystemError(const std::string& path, int error, const std::string& doing = {});

// The file a hive path stands for: the path with its symbolic links followed (the target need not
// exist). Raises for a loop of links.
std::string HiveTargetPath(const std::string& path);

// The hive file's status, or nothing when it does not exist; raises when it is not a regular file.
std::optional<struct stat> HiveFileStatus(const std::string& target, const std::string& shownPath);

struct HiveFileContents {
  struct stat info {};
  std::string text;
};
// The file's text, or nothing when it does not exist. Never blocks on a FIFO nor reads a device.
std::optional<HiveFileContents> ReadHiveFile(const std::string& target, const std::string& shownPath);

// Raises "permission denied" when the existing file may not be written: no write permission for
// this process, or no write bit for anybody (read-only even to the superuser), or none for its
// owner when that is us.
void CheckHiveWritable(const std::string& target, const std::string& shownPath);

// Writes the text to a temporary file in the target's folder and renames it over the target,
// keeping the file's mode. Refuses a target that meanwhile became something else than a file.
void ReplaceHiveFile(const std::string& target, const std::string& shownPath, const std::string& text);

}  // namespace qv
