#pragma once
// The files of the program's folder a subcommand needs from the DTM, checked before the DTM is
// asked, so that a missing one is named at once.

#include <optional>
#include <string>

namespace qv {

// The folder the program's modules lie in.
std::string ProgramModuleFolder();

// Raises "<what> could not be read: PATH: REASON" when the file (a path in the program's folder)
// is not a regular file this process may read.
void CheckProgramFile(const std::string& file, const std::string& what);

// A file of the program's folder whose text is not well-formed XML: the line that names it ("<what>
// could not be read: PATH: not well-formed XML: REASON (line L, column C)") and the parser's
// reason, which the DTM's own message of that parse error repeats.
struct UnparsableProgramFile {
  std::string line;
  std::string reason;
};
// Nothing when the file parses, is empty or cannot be read.
std::optional<UnparsableProgramFile> UnparsableProgramXmlFile(const std::string& file, const std::string& what);

// As CheckProgramFile, and raises the line of UnparsableProgramXmlFile for a file that does not parse.
void CheckProgramXmlFile(const std::string& file, const std::string& what);

}  // namespace qv
