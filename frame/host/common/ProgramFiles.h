#pragma once
// The files of the program's folder a subcommand needs from the DTM, checked before the DTM is
// asked, so that a missing one is named at once.

#include <string>

namespace qv {

// The folder the program's modules lie in.
std::string ProgramModuleFolder();

// Raises "<what> could not be read: PATH: REASON" when the file (a path in the program's folder)
// is not a regular file this process may read.
void CheckProgramFile(const std::string& file, const std::string& what);

}  // namespace qv
