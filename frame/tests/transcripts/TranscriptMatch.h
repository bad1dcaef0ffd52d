#pragma once
// Whether what a step printed is what its transcript shows. The shown lines are its standard
// output, then its standard error, a line that begins with a program's message prefix ("dtmframe:",
// "qvregister:", "hartip_test_server:") one of standard error; a line "..." stands for any number of
// lines of standard output, "..." inside a line for text with no letter in it and at least one
// character that is not a space (a figure, a date, a time, a size, a port); spaces at a line's end
// are not compared. A line the step's program prints on standard output that begins with its
// message prefix fails the step wherever it stands.

#include <optional>
#include <string>
#include <vector>

#include "frame/tests/transcripts/ConsoleBlocks.h"

namespace qv::testing {

struct StepOutput {
  std::vector<std::string> out;
  std::vector<std::string> err;
  int exitCode = 0;
};

// Whether one shown line (not "..." alone) stands for the printed one.
bool LineMatches(const std::string& shown, const std::string& printed);

// Nothing where the step printed what is shown and ended as shown; else what differs, starting
// "LINE: " with the page line where the difference shows.
std::optional<std::string> MismatchOf(const TranscriptStep& step, const StepOutput& output);

// The lines of a text, without their line ends; a last line without one counts.
std::vector<std::string> LinesOf(const std::string& text);

}  // namespace qv::testing
