/*
 * Carries out the method subcommand in two steps: SplitMethodArguments separates its arguments
 * from the host's and fills the options, then RunMethodCommand connects a DeviceSession over the
 * given transport and lists the methods or runs one. The device's messages go to the
 * MethodConsoleContainer handed to the session, which takes its answers from the console or a
 * file. Options and answers file are checked first, so bad usage ends without a connection
 * attempt.
 */
#include "frame/host/MethodCommand.h"

#include <fstream>
#include <iostream>

#include "frame/commdtm/HartCommunicationDtm.h"
#include "frame/commdtm/IHartTransport.h"
#include "frame/host/DeviceSession.h"
#include "frame/host/MethodConsoleContainer.h"
#include "frame/host/MethodRunner.h"

namespace qv {

namespace {
constexpr int kExitError = 1;
constexpr int kExitUsage = 2;
constexpr int kExitNoDevice = 3;
constexpr int kExitWrongDevice = 4;
}  // namespace

std::vector<char*> SplitMethodArguments(int argc, char** argv, MethodCommandOptions& options, std::string& error) {
  // These are argv's own pointers, not copies, so argv must outlive the result. For "dtmframe
  // --hive F method M --list" it holds dtmframe, --hive and F, while M becomes the name.
  std::vector<char*> host;
  if (argc > 0) host.push_back(argv[0]);
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--hive" || argument == "--hart-ip") {
      // The host's options with a value keep it.
      host.push_back(argv[i]);
      // The value is taken along unread, so a hive called "method" does not start the subcommand.
      if (i + 1 < argc) host.push_back(argv[++i]);
    } else if (!options.active && argument == "method") {
      options.active = true;
    } else if (options.active && argument == "--list") {
      options.list = true;
    } else if (options.active && argument == "--answers") {
      if (i + 1 >= argc) {
        error = "--answers needs a FILE";
        return host;
      }
      options.answersFile = argv[++i];
    } else if (options.active && !argument.empty() && argument[0] != '-' && options.name.empty()) {
      // Only the first bare word after "method" is the name; a second one goes to the host.
      options.name = argument;
    } else {
      host.push_back(argv[i]);
    }
  }
  return host;
}

const char* MethodCommandUsage() {
  return "       dtmframe method NAME [--answers FILE] [connection options]\n"
         "       dtmframe method --list [connection options]\n"
         "  method NAME        run the device method NAME; its messages are answered on the console, or\n"
         "                     with --answers FILE one answer a line (an empty line confirms, \"cancel\"\n"
         "                     cancels, a choice by its number or text, a value as typed)\n"
         "  method --list      list the device's methods with their labels\n";
}

int RunMethodCommand(const MethodCommandOptions& options, const std::shared_ptr<IHartTransport>& transport) {
  if (!options.list && options.name.empty()) {
    std::cerr << "dtmframe: method needs a NAME or --list\n";
    return kExitUsage;
  }
  // Declared out here because the container reads from it for as long as the session runs.
  std::ifstream file;
  if (!options.answersFile.empty()) {
    file.open(options.answersFile);
    if (!file) {
      std::cerr << "dtmframe: cannot read the answers file \"" << options.answersFile << "\"\n";
      return kExitUsage;
    }
  }
  std::istream& answers = options.answersFile.empty() ? std::cin : file;

  auto gui = std::make_shared<MethodConsoleContainer>(answers, &std::cout);
  DeviceSession session(gui);
  const auto result = session.Connect(HartCommunicationDtm::Create(transport));
  // Tested ahead of the general case below, which would report it as no device.
  if (result.outcome == DeviceSession::Outcome::WrongDevice) {
    std::cerr << "dtmframe: wrong device: " << result.message << "\n";
    return kExitWrongDevice;
  }
  if (result.outcome != DeviceSession::Outcome::Connected) {
    std::cerr << "dtmframe: no device: " << result.message << "\n";
    return kExitNoDevice;
  }

  int exitCode = 0;
  if (options.list) {
    for (const auto& method : ListMethods(session)) {
      std::cout << method.name << (method.label.empty() ? "" : "  \"" + method.label + "\"")
                << (method.valid ? "" : "  (not available)") << "\n";
    }
  } else {
    std::string error;
    if (!RunMethod(session, options.name, error)) {
      std::cerr << "dtmframe: " << error << "\n";
      // No return here: the session still has to be disconnected.
      exitCode = kExitError;
    }
  }
  session.Disconnect();
  return exitCode;
}

}  // namespace qv
