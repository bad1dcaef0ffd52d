#pragma once
// The paths of the exit-code table, the commands their clean runs send and how a run differs from
// what the rule expects of its cell: shared by the tables over the simulated transmitter and over
// the HART-IP test server.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "frame/host/testing/DtmframeRun.h"
#include "frame/tests/exitcodes/ExpectedCell.h"
#include "frame/tests/exitcodes/ProgramCells.h"

namespace qv::testing {

// A subcommand as the user runs it, each one that connects.
const std::vector<TablePath>& ExitCodeTablePaths();
const TablePath& PathNamed(const std::string& name);

// The data set the path runs on: the one given, or its copy beside it with the path's changes set.
std::string PathDataSet(const std::string& dataSet, const TablePath& path);

// The commands of a path's clean run, counted once a program run.
std::map<int, std::uint64_t> CleanRunOf(const std::string& dataSet, const TablePath& path);
// The connect's reads and the download's writes, as the clean runs send them; once a program run.
TableCommands TableCommandsOf(const std::string& dataSet);
// What a clean layout window sends besides the connect's commands (its clean run made at the first ask).
std::set<int> LayoutWindowReads(const std::string& dataSet);

// How a download run twice on one file (RunTwiceOnOneFile) differs from what its line says, ""
// not at all: the changes it names as taken are those compare finds equal (the failed value,
// which a write cut short may have left taken, aside), it says the values stay marked (or the
// file was left as it was) exactly when show marks some, and that the device might be in a non-consistent state only then; the
// second download, without the fault, ends 0.
std::string StoppedDownloadDifferences(const TwoRuns& runs, const std::vector<std::string>& changes);

// How a run differs from what the rule expects of its cell, "" not at all.
std::string CellDifferences(const ExpectedCell& expected, const ProgramRun& run);

}  // namespace qv::testing
