#include "frame/host/common/ProgramFiles.h"

#include "platform/com/ModulePath.h"
#include "platform/com/errors/ComError.h"
#include "platform/files/RegularFile.h"

namespace qv {

std::string ProgramModuleFolder() { return ModuleFolder(reinterpret_cast<const void*>(&ProgramModuleFolder)); }

void CheckProgramFile(const std::string& file, const std::string& what) {
  const std::string path = ProgramModuleFolder() + "/" + file;
  if (const std::string refusal = RegularFileReadRefusal(path); !refusal.empty())
    throw ComError(E_FAIL, "dtmframe", what + " could not be read: " + path + ": " + refusal);
}

}  // namespace qv
