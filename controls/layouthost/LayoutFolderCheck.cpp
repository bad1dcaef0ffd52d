#include "controls/layouthost/LayoutFolderCheck.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "interfaces/layoutmodel/IGuiXmlModel.h"

namespace qv::display {
namespace {

// "" when the file is a regular file that may be opened for reading; else why not.
std::string ReadRefusal(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::strerror(errno);
  if (!S_ISREG(status.st_mode)) return "not a regular file";
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (file < 0) return std::strerror(errno);
  ::close(file);
  return {};
}

}  // namespace

std::string UnreadableLayoutFile(const std::string& folder, const std::string& layoutFile,
                                 const std::string& textsFile) {
  for (const std::string& name :
       {layoutFile, textsFile, std::string(layout::kLayoutSchemaFile), std::string(layout::kTextsSchemaFile)}) {
    const std::string path = folder + "/" + name;
    if (const std::string refusal = ReadRefusal(path); !refusal.empty()) return path + ": " + refusal;
  }
  return {};
}

}  // namespace qv::display
