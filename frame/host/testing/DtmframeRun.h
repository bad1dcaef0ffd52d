#pragma once
// Runs the dtmframe program (QV_DTMFRAME_PATH) with a hive in a temporary folder, its output and
// messages caught in files of that folder. A run that hangs is ended by the time-out.

#include <cstdlib>
#include <string>
#include <sys/wait.h>

#include "platform/registry/tests/TempHive.h"

namespace qv::testing {

struct ProgramRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

inline ProgramRun RunDtmframe(const TempFolder& folder, const std::string& arguments) {
  const std::string command = "timeout 60 '" + std::string(QV_DTMFRAME_PATH) + "' --hive '" +
                              folder.File("registry.reg") + "' " + arguments + " >'" + folder.File("out.txt") +
                              "' 2>'" + folder.File("err.txt") + "'";
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(folder.File("out.txt")), ReadFile(folder.File("err.txt"))};
}

}  // namespace qv::testing
