#pragma once
// Runs dtmframe once per cell, side by side, each in a folder of its own with its own copy of an
// uploaded data set and the loop test's answers; "DS" in a cell's arguments stands for that data
// set, "DIR" for the folder.

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "frame/host/testing/DtmframeRun.h"

namespace qv::testing {

// The lines of standard error that start so; by default the host's own ("dtmframe: ..."), Qt's
// notes left out.
int HostLines(const std::string& err, const std::string& start = "dtmframe: ");

// The loop test's answers in every cell's folder ("answers"): the warning, 20 mA ("1"), its note, Exit
// ("4"), and the note of the return to automatic control.
inline constexpr const char* kLoopTestAnswers = "\n1\n\n4\n\n\n";
// The answers of "Show Type/Conn" in every cell's folder ("sensor-answers"): sensor 1, then on.
inline constexpr const char* kSensorTypeAnswers = "0\n\n\n";

// The methods the program lists (`method --list`), each line's first word.
std::vector<std::string> ListedMethods(const TempFolder& folder);

// The arguments with each mark that stands as a word (after a blank or at the start, before a
// blank, a slash or the end) replaced by its value, quoted where quote is set; a mark within a
// word, as in a temporary folder's random name, stays.
std::string WithMarksReplaced(std::string arguments, const std::vector<std::pair<std::string, std::string>>& marks,
                              bool quote);

// The runs 0 to count - 1, a few side by side, in order.
std::vector<ProgramRun> RunSideBySide(std::size_t count, const std::function<ProgramRun(std::size_t)>& run);

// A cell run twice on one file, against one simulated transmitter kept in a state file of the
// cell's folder that the first run starts fresh: the first arguments, then what `show` and
// `compare` say of the file it left, then the second arguments.
struct TwoRuns {
  ProgramRun first;
  ProgramRun shown;
  ProgramRun compared;
  ProgramRun second;
};
std::vector<TwoRuns> RunTwiceOnOneFile(const std::string& dataSet,
                                       const std::vector<std::pair<std::string, std::string>>& arguments);

// One cell's run in a folder of its own, as RunCells makes it; look sees the folder (the picture,
// say) before it goes.
ProgramRun RunCell(const std::string& dataSet, const std::string& arguments, const RunSetting& setting = {},
                   const std::function<void(const TempFolder&)>& look = {});

// The runs of every cell's arguments, in order; prefix goes before each (a channel option).
std::vector<ProgramRun> RunCells(const std::string& dataSet, const std::vector<std::string>& arguments,
                                 const std::string& prefix = {});

}  // namespace qv::testing
