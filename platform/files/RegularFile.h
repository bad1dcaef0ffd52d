#pragma once
// A file a program only reads (a template, a layout, a picture): a regular file or, to the reader,
// nothing. It is opened without blocking, so that a FIFO in its place hangs no read, and a device
// or folder there is never read.

#include <optional>
#include <string>

namespace qv {

// The file's bytes, read whole; nothing when it cannot be opened or is not a regular file.
std::optional<std::string> ReadRegularFile(const std::string& path);

// "" when the path names a regular file this process may open for reading; else why not: the
// system's reason ("No such file or directory") or "not a regular file".
std::string RegularFileReadRefusal(const std::string& path);

}  // namespace qv
