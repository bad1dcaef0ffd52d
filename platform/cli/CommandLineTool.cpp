#include "platform/cli/CommandLineTool.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string_view>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>

#include "platform/terminaltext/TerminalText.h"

namespace qv {

std::optional<int> ParseCommandLine(CLI::App& app, int argc, const char* const* argv, std::ostream& out,
                                    std::ostream& err) {
  const std::vector<std::string> words(argv + std::min(argc, 1), argv + argc);
  // "--name=" gives the option an empty value; the parser would take the next argument for it.
  std::vector<std::string> split;
  for (int i = 0; i < argc; ++i) {
    const std::string_view argument = argv[i];
    const bool emptyValue =
        i > 0 && argument.size() > 3 && argument.starts_with("--") && argument.find('=') == argument.size() - 1;
    split.emplace_back(emptyValue ? argument.substr(0, argument.size() - 1) : argument);
    if (emptyValue) split.emplace_back();
  }
  std::vector<const char*> arguments;
  for (const auto& argument : split) arguments.push_back(argument.c_str());
  try {
    app.parse(static_cast<int>(arguments.size()), arguments.data());
    return std::nullopt;
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return kExitDone;
  } catch (const CLI::ParseError& error) {
    // What the parser says repeats the arguments: echoed as every message echoes input.
    err << app.get_name() << ": " << MessageEchoingWords(error.what(), words, kEchoedCharacters) << "\n"
        << "Run " << app.get_name() << " --help for the options.\n";
    return kExitUsage;
  }
}

bool FlushStandardOutput(const std::string& program, std::ostream& err) {
  static bool told = false;
  // Output longer than the buffer was written, and may have failed, before this flush: that write's
  // reason is the one left behind.
  const bool failedBefore = !std::cout || std::ferror(stdout) != 0;
  const int reasonBefore = errno;
  errno = 0;
  std::cout.flush();
  const bool streamFailed = !std::cout;
  const bool fileFailed = std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
  if (!streamFailed && !fileFailed) return true;
  if (std::exchange(told, true)) return false;
  const int reason = errno != 0 ? errno : failedBefore ? reasonBefore : 0;
  err << program << ": cannot write the output";
  if (reason != 0) err << ": " << std::strerror(reason);
  err << "\n";
  return false;
}

}  // namespace qv
