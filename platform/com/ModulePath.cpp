#include "platform/com/ModulePath.h"

#include <dlfcn.h>
#include <filesystem>
#include <system_error>

namespace qv {

std::string ModulePath(const void* addressInModule) {
  Dl_info info{};
  if (!addressInModule || ::dladdr(addressInModule, &info) == 0 || !info.dli_fname || !*info.dli_fname) {
    return {};
  }
  std::string path = info.dli_fname;
  // The main program may be named as it was started, without a folder.
  if (path.find('/') == std::string::npos) {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && self.filename() == path) return self.string();
  }
  std::error_code error;
  const auto canonical = std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error);
  return error ? path : canonical.string();
}

std::string ModuleFolder(const void* addressInModule) {
  const std::string path = ModulePath(addressInModule);
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

}  // namespace qv
