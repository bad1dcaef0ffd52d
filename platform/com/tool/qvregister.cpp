// qvregister: registers modules in the registry hive (or removes them) by calling their
// DllRegisterServer / DllUnregisterServer.

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "platform/cli/CommandLineTool.h"
#include "platform/terminaltext/TerminalText.h"
#include "platform/com/ModuleRegistration.h"
#include "platform/com/errors/ComError.h"
#include "platform/registry/RegistryHive.h"

int main(int argc, char** argv) {
  // A write past the file-size limit fails with its reason instead of ending the process.
  std::signal(SIGXFSZ, SIG_IGN);
  std::string hivePath;
  bool unregister = false;
  std::vector<std::string> modules;

  CLI::App app("Registers the classes of each module in the registry hive.", "qvregister");
  auto* hiveOption = app.add_option("--hive", hivePath,
                                    "the hive file (default: $QUORVANE_REGISTRY, else\n"
                                    "$XDG_CONFIG_HOME/quorvane/registry.reg, ~/.config/quorvane/registry.reg\n"
                                    "where XDG_CONFIG_HOME is unset or not absolute: the hive dtmframe uses)")
                         ->type_name("FILE");
  app.add_flag("-u,--unregister", unregister, "remove the modules' registration instead");
  // Not required of the parser: an unknown option is named before a missing module is.
  app.add_option("modules", modules, "the module files")->type_name("MODULE.so");
  app.footer(
      "Exit codes: 0 done, 1 a module could not be (un)registered or the output not written,\n"
      "            2 bad usage.\n"
      "The hive and the modules: docs/files.md in the project's source.");
  if (const auto exitCode = qv::ParseCommandLine(app, argc, argv, std::cout, std::cerr)) return *exitCode;

  // An empty name or blanks alone names no file.
  const auto namesNothing = [](const std::string& name) { return name.find_first_not_of(" \t") == std::string::npos; };
  // A hive named (by the option or the environment) must be in a folder that exists; only the
  // default one is made with its folder.
  const bool named = hiveOption->count() > 0 || std::getenv("QUORVANE_REGISTRY");
  try {
    if (modules.empty()) throw qv::ComError(qv::E_INVALIDARG, "qvregister", "modules is required");
    if (std::any_of(modules.begin(), modules.end(), namesNothing))
      throw qv::ComError(qv::E_INVALIDARG, "qvregister", "MODULE.so needs a file name");
    // Given or in the environment.
    if (hiveOption->count() > 0 && namesNothing(hivePath))
      throw qv::ComError(qv::E_INVALIDARG, "qvregister", "--hive needs a file name");
    if (hiveOption->count() == 0) hivePath = qv::RegistryHive::DefaultFilePath();
  } catch (const qv::ComError& error) {
    std::cerr << "qvregister: " << qv::TerminalText(error.Description())
              << "\nRun qvregister --help for the options.\n";
    return qv::kExitUsage;
  }
  try {
    qv::RegistryHive::SetDefault(named ? qv::RegistryHive::FromNamedFile(hivePath)
                                       : qv::RegistryHive::FromFile(hivePath));
  } catch (const qv::ComError& error) {
    std::cerr << "qvregister: " << qv::TerminalText(error.Description()) << "\n";
    return qv::kExitError;
  }
  const std::string hiveFile = qv::RegistryHive::Default()->FilePath();

  int failures = 0;
  for (const auto& module : modules) {
    try {
      const auto registration = qv::RegisterModuleFile(module, unregister);
      const auto count = registration.classes.size();
      std::cout << (unregister ? "Unregistered " : "Registered ") << qv::TerminalText(registration.modulePath)
                << (unregister ? " from " : " in ") << qv::TerminalText(hiveFile) << " (" << count
                << (count == 1 ? " class)\n" : " classes)\n");
      for (const auto& entry : registration.classes) std::cout << "  " << entry.clsid << " " << entry.progId << "\n";
    } catch (const qv::ComError& error) {
      std::cerr << "qvregister: " << qv::TerminalText(module) << ": "
                << qv::TerminalText(error.Description(), {.keepLineEnds = true}) << "\n";
      ++failures;
    } catch (const std::exception& error) {
      std::cerr << "qvregister: " << qv::TerminalText(module) << ": " << qv::TerminalText(error.what()) << "\n";
      ++failures;
    }
  }
  const bool written = qv::FlushStandardOutput("qvregister", std::cerr);
  return failures == 0 && written ? qv::kExitDone : qv::kExitError;
}
