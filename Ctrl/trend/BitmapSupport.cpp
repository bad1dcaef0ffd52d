/*
 * Reserves a unique name by creating an empty file, then derives from it the name the picture is
 * to have.
 */
#include "Ctrl/trend/BitmapSupport.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/com/errors/ComError.h"

namespace qv::BitmapSupport {

std::string TempFolder() {
  std::string folder = std::filesystem::temp_directory_path().string();
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::string WithExtension(const std::string& name, const std::string& extension) {
  const auto slash = name.rfind('/');
  const auto dot = name.rfind('.');
  // A dot before the last slash belongs to a folder: "/a.b/pic" with "png" gives "/a.b/pic.png".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return name + "." + extension;
  return name.substr(0, dot + 1) + extension;
}

TempFileName MakeTempFileName(const std::string& folder, const std::string& extension) {
  std::string pattern = folder + "KVX" + "XXXXXX.tmp";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  // mkstemps replaces the six X in place, hence the writable, null-terminated buffer; 4 is the
  // length of ".tmp".
  const int fd = mkstemps(buffer.data(), 4);
  if (fd < 0) throw ComError(E_FAIL, "BitmapSupport", "No temporary file in " + folder + ": " + std::strerror(errno));
  // Closing leaves the file on disk, where it keeps the name taken.
  close(fd);
  const std::string placeholder(buffer.data());
  return {WithExtension(placeholder, extension), placeholder};
}

}  // namespace qv::BitmapSupport
