#pragma once
// "dtmframe method NAME": runs a device method against the device through the DTM, answering its
// messages on the console or from a file of answers (one a line); "dtmframe method --list" lists
// the device's methods with their labels.

#include <memory>
#include <string>
#include <vector>

namespace qv {

class IHartTransport;

struct MethodCommandOptions {
  bool active = false;  // the "method" subcommand was given
  bool list = false;
  std::string name;
  std::string answersFile;  // empty: the terminal
};

// Takes the method subcommand's own arguments out of the command line ("method", NAME, --list,
// --answers FILE) and returns the others, the program name first, for the host's own parsing.
// error is set for a malformed method argument.
std::vector<char*> SplitMethodArguments(int argc, char** argv, MethodCommandOptions& options, std::string& error);

// The usage lines of the subcommand.
const char* MethodCommandUsage();

// Connects through the transport and lists or runs. Exit codes: 0 done, 1 error, 2 bad usage,
// 3 no device, 4 wrong device.
int RunMethodCommand(const MethodCommandOptions& options, const std::shared_ptr<IHartTransport>& transport);

}  // namespace qv
