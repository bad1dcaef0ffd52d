#pragma once
// The ```console blocks of a Markdown page, read as transcripts: each "$ " line a command, the
// lines under it what it prints (standard output, then standard error), "[exit N]" as its last line
// where it does not end 0. A block whose first line is "# needs: hartip_test_server [ARGS]" runs
// beside a test server. A block fenced otherwise (but as text) that holds a "$ " line of a program a
// transcript runs is an error, as it would not be run.

#include <optional>
#include <string>
#include <vector>

namespace qv::testing {

struct ShownLine {
  int pageLine = 0;  // 1-based line of the page
  std::string text;  // the fence's indent taken off
};

struct TranscriptStep {
  int pageLine = 0;
  std::string command;
  std::vector<ShownLine> shown;
  int exitCode = 0;      // the "[exit N]" line's N, else 0
  int exitPageLine = 0;  // that line, 0 where the step shows none
};

struct ConsoleBlock {
  int pageLine = 0;                            // the opening fence
  std::optional<std::string> serverArguments;  // set where the block needs the test server
  std::vector<TranscriptStep> steps;
};

struct PageTranscript {
  std::vector<ConsoleBlock> blocks;
  std::vector<std::string> errors;  // "LINE: what is wrong", a block that cannot be read as a transcript
};

PageTranscript ReadConsoleBlocks(const std::string& markdown);

// The program a command starts, past `env`, variable assignments and the folder of its path:
// "dtmframe" for `env HOME=h build/bin/dtmframe read`.
std::string ProgramOf(const std::string& command);

// Whether a transcript runs the program: dtmframe, qvregister or hartip_test_server.
bool IsTranscriptProgram(const std::string& program);

}  // namespace qv::testing
