#pragma once
// What the command-line programs share: the exit codes every one of them uses, parsing the
// command line with CLI11 (usage errors on standard error, naming the bad option), and checking
// that their output was written.

#include <iosfwd>
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace qv {

// Exit codes shared by the programs.
constexpr int kExitDone = 0;
constexpr int kExitError = 1;
constexpr int kExitUsage = 2;

// Parses the arguments. Nothing when the program is to go on; else its exit code: kExitDone after
// --help (the help on out), kExitUsage after a usage error ("<program>: <what is wrong>" and a hint
// to --help on err; the arguments it repeats escaped and cut, TerminalText). "--name=" gives the
// option an empty value.
std::optional<int> ParseCommandLine(CLI::App& app, int argc, const char* const* argv, std::ostream& out,
                                    std::ostream& err);

// Flushes the program's standard output (the C++ stream and the C one under it). False when any of
// it could not be written; then "<program>: cannot write the output: <reason>" goes to err, once
// for the process (a later flush of output that failed says it no more).
bool FlushStandardOutput(const std::string& program, std::ostream& err);

}  // namespace qv
