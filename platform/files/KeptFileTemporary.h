#pragma once
// A kept file's temporary file, hidden beside it (".NAME.qvXXXXXX", "qv" the mark of this
// project's own): made exclusively under a name of its own, so that nothing standing beside the
// file is followed or stands in the way, with the mode the file is to keep. Removed when the
// object goes, unless it was renamed over the file.

#include <cstddef>
#include <string>
#include <string_view>
#include <sys/types.h>

#include "platform/files/KeptFile.h"

namespace qv {

// What a temporary file's name adds to the kept file's: ".", the file's name, ".qv" and six
// letters or digits.
inline constexpr std::size_t kKeptFileTemporaryExtra = 10;

class KeptFileTemporary {
public:
  // Raises "<kind> <path>: cannot create a temporary file beside it: <reason>".
  KeptFileTemporary(const std::string& target, const KeptFileName& name, mode_t mode);
  ~KeptFileTemporary();
  KeptFileTemporary(const KeptFileTemporary&) = delete;
  KeptFileTemporary& operator=(const KeptFileTemporary&) = delete;

  int Descriptor() const noexcept { return fd_; }
  const std::string& Path() const noexcept { return path_; }

  // Writes the bytes into it, flushes it to the disk and renames it over the target (refused when
  // the target meanwhile became something else than a file); raises naming the file and the
  // reason, the temporary file then removed. Once only.
  void ReplaceTarget(std::string_view bytes);

private:
  std::string target_;
  KeptFileName name_;
  std::string path_;
  int fd_ = -1;
};

// The mode a kept file is written with: its own, or 0666 less the umask for a new one.
mode_t KeptFileMode(const std::string& target, const KeptFileName& name);

// Writes the bytes to a temporary file in the target's folder, flushes it to the disk and renames
// it over the target, keeping the file's mode (a new file gets 0666 less the umask); the file is
// the old one or the new one, never half written. Refuses a target that meanwhile became something
// else than a file.
void ReplaceKeptFile(const std::string& target, const KeptFileName& name, std::string_view bytes);

// Removes the temporary files a writer killed before its rename left beside the target (regular
// files of this project's mark only, no link); to be called while the target's lock is held, so
// that none is in use.
void RemoveKeptFileLeftovers(const std::string& target);

}  // namespace qv
