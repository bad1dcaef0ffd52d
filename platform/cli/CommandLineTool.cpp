#include "platform/cli/CommandLineTool.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include <CLI/CLI.hpp>

namespace qv {

std::optional<int> ParseCommandLine(CLI::App& app, int argc, const char* const* argv, std::ostream& out,
                                    std::ostream& err) {
  try {
    app.parse(argc, argv);
    return std::nullopt;
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return kExitDone;
  } catch (const CLI::ParseError& error) {
    err << app.get_name() << ": " << error.what() << "\n"
        << "Run " << app.get_name() << " --help for the options.\n";
    return kExitUsage;
  }
}

bool FlushStandardOutput(const std::string& program, std::ostream& err) {
  errno = 0;
  std::cout.flush();
  const bool streamFailed = !std::cout;
  const bool fileFailed = std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
  if (!streamFailed && !fileFailed) return true;
  err << program << ": cannot write the output";
  if (errno != 0) err << ": " << std::strerror(errno);
  err << "\n";
  return false;
}

}  // namespace qv
