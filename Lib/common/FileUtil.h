#pragma once
// File-name helpers.

#include <string>

namespace qv {

// True when the path names an existing file or folder; "*" and "?" in the file part match as
// wildcards.
bool FileExists(const std::string& path);

// The text after the last "\" (after the last "/" when the path holds no "\"); the whole path
// without a separator.
std::string GetFileName(const std::string& path);

// The text up to and including that separator; "" without one.
std::string GetFolder(const std::string& path);

}  // namespace qv
