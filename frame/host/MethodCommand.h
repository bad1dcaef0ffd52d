#pragma once
// "dtmframe method NAME": runs a device method against the device through the DTM, answering its
// messages on the console or from a file of answers (one a line); "dtmframe method --list" lists
// the device's methods with their labels.

#include <memory>
#include <string>

namespace qv {

class IHartTransport;

struct MethodCommandOptions {
  bool active = false;  // the "method" subcommand was given
  bool list = false;
  std::string name;
  std::string answersFile;  // empty: the terminal
};

// Takes argv[i] (and the value after it) when it belongs to the method subcommand, advancing i.
// false for any other argument; error is set for a malformed one.
bool TakeMethodArgument(int argc, char** argv, int& i, MethodCommandOptions& options, std::string& error);

// The usage lines of the subcommand.
const char* MethodCommandUsage();

// Connects through the transport and lists or runs. Exit codes: 0 done, 1 error, 2 bad usage,
// 3 no device, 4 wrong device.
int RunMethodCommand(const MethodCommandOptions& options, const std::shared_ptr<IHartTransport>& transport);

}  // namespace qv
