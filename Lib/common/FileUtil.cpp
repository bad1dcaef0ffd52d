#include "Lib/common/FileUtil.h"

#include <fnmatch.h>

#include <filesystem>
#include <system_error>

namespace qv {
namespace {

// Position of the separator (1-based as the text counts), 0 when there is none.
std::size_t SeparatorEnd(const std::string& path) {
  std::size_t at = path.rfind('\\');
  if (at == std::string::npos) at = path.rfind('/');
  return at == std::string::npos ? 0 : at + 1;
}

}  // namespace

bool FileExists(const std::string& path) {
  if (path.empty()) return false;
  namespace fs = std::filesystem;
  std::error_code error;
  const std::string name = GetFileName(path);
  if (name.find_first_of("*?") == std::string::npos) {
    return fs::exists(fs::symlink_status(fs::path(path), error));
  }
  const std::string folder = GetFolder(path);
  const fs::path directory = folder.empty() ? fs::current_path(error) : fs::path(folder);
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    if (::fnmatch(name.c_str(), it->path().filename().c_str(), FNM_PERIOD) == 0) return true;
  }
  return false;
}

std::string GetFileName(const std::string& path) { return path.substr(SeparatorEnd(path)); }

std::string GetFolder(const std::string& path) { return path.substr(0, SeparatorEnd(path)); }

}  // namespace qv
