#include "frame/host/MethodCommand.h"

#include <fstream>
#include <iostream>

#include "frame/commdtm/HartCommunicationDtm.h"
#include "frame/commdtm/IHartTransport.h"
#include "frame/host/DeviceSession.h"
#include "frame/host/MethodConsoleGui.h"
#include "frame/host/MethodRunner.h"

namespace qv {

namespace {
constexpr int kExitError = 1;
constexpr int kExitUsage = 2;
constexpr int kExitNoDevice = 3;
constexpr int kExitWrongDevice = 4;
}  // namespace

bool TakeMethodArgument(int argc, char** argv, int& i, MethodCommandOptions& options, std::string& error) {
  const std::string argument = argv[i];
  if (!options.active) {
    if (argument != "method") return false;
    options.active = true;
    return true;
  }
  if (argument == "--list") {
    options.list = true;
  } else if (argument == "--answers") {
    if (i + 1 >= argc) {
      error = "--answers needs a FILE";
      return true;
    }
    options.answersFile = argv[++i];
  } else if (!argument.empty() && argument[0] != '-' && options.name.empty()) {
    options.name = argument;
  } else {
    return false;
  }
  return true;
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
  std::ifstream file;
  if (!options.answersFile.empty()) {
    file.open(options.answersFile);
    if (!file) {
      std::cerr << "dtmframe: cannot read the answers file \"" << options.answersFile << "\"\n";
      return kExitUsage;
    }
  }
  std::istream& answers = options.answersFile.empty() ? std::cin : file;

  auto gui = std::make_shared<MethodConsoleGui>(answers, &std::cout);
  DeviceSession session(gui);
  const auto result = session.Connect(HartCommunicationDtm::Create(transport));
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
      exitCode = kExitError;
    }
  }
  session.Disconnect();
  return exitCode;
}

}  // namespace qv
