// qvregister: registers modules in the registry hive (or removes them) by calling their
// DllRegisterServer / DllUnregisterServer.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/com/ModuleRegistration.h"
#include "platform/com/errors/ComError.h"
#include "platform/registry/RegistryHive.h"

namespace {

void PrintUsage(std::FILE* out) {
  std::fprintf(out,
               "Usage: qvregister [--hive FILE] [-u] MODULE.so...\n"
               "Registers the classes of each module in the registry hive.\n"
               "  --hive FILE   the hive file (default: $QUORVANE_REGISTRY, else\n"
               "                $XDG_CONFIG_HOME/quorvane/registry.reg)\n"
               "  -u            remove the modules' registration instead\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::string hivePath;
  bool unregister = false;
  std::vector<std::string> modules;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--hive") {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "qvregister: --hive needs a file name\n");
        return 2;
      }
      hivePath = argv[++i];
    } else if (argument.rfind("--hive=", 0) == 0) {
      hivePath = argument.substr(7);
    } else if (argument == "-u" || argument == "--unregister") {
      unregister = true;
    } else if (argument == "-h" || argument == "--help") {
      PrintUsage(stdout);
      return 0;
    } else if (argument.size() > 1 && argument[0] == '-') {
      std::fprintf(stderr, "qvregister: unknown option %s\n", argument.c_str());
      PrintUsage(stderr);
      return 2;
    } else {
      modules.push_back(argument);
    }
  }
  if (modules.empty()) {
    PrintUsage(stderr);
    return 2;
  }

  try {
    if (!hivePath.empty()) qv::RegistryHive::SetDefault(qv::RegistryHive::FromFile(hivePath));
  } catch (const qv::ComError& error) {
    std::fprintf(stderr, "qvregister: %s\n", error.Description().c_str());
    return 2;
  }
  const std::string hiveFile = qv::RegistryHive::Default()->FilePath();

  int failures = 0;
  for (const auto& module : modules) {
    try {
      const auto registration = qv::RegisterModuleFile(module, unregister);
      std::printf("%s %s %s %s (%zu %s)\n", unregister ? "Unregistered" : "Registered",
                  registration.modulePath.c_str(), unregister ? "from" : "in", hiveFile.c_str(),
                  registration.classes.size(), registration.classes.size() == 1 ? "class" : "classes");
      for (const auto& entry : registration.classes) {
        std::printf("  %s %s\n", entry.clsid.c_str(), entry.progId.c_str());
      }
    } catch (const qv::ComError& error) {
      std::fprintf(stderr, "qvregister: %s: %s\n", module.c_str(), error.Description().c_str());
      ++failures;
    } catch (const std::exception& error) {
      std::fprintf(stderr, "qvregister: %s: %s\n", module.c_str(), error.what());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
