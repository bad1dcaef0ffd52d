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
  // Output longer than the buffer was written, and may have failed, before this flush: that write's
  // reason is the one left behind.
  const bool failedBefore = !std::cout || std::ferror(stdout) != 0;
  const int reasonBefore = errno;
  errno = 0;
  std::cout.flush();
  const bool streamFailed = !std::cout;
  const bool fileFailed = std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
  if (!streamFailed && !fileFailed) return true;
  const int reason = errno != 0 ? errno : failedBefore ? reasonBefore : 0;
  err << program << ": cannot write the output";
  if (reason != 0) err << ": " << std::strerror(reason);
  err << "\n";
  return false;
}

}  // namespace qv
