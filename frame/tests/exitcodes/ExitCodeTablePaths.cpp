/*
 * Runs a table of subcommands cleanly to learn which commands each sends, and turns a faulty run's
 * exit code and output into a text of differences, empty when it fits. Clean runs go through
 * PathDataSet, which gives a path with changes its own edited copy, then CleanRunOf, whose counts
 * TableCommandsOf and LayoutWindowReads reduce to sets. Results are kept in function statics, each
 * under its own mutex, for the life of the process. The locks nest in one order: TableCommandsOf,
 * CleanRunOf, PathDataSet.
 */
#include "frame/tests/exitcodes/ExitCodeTablePaths.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "frame/tests/ComparedRows.h"
#include "frame/tests/exitcodes/ProgramCells.h"
#include "frame/tests/exitcodes/SentCommands.h"

namespace qv::testing {

namespace {

// The lambda takes unsigned char because std::tolower is undefined for a negative char, which a
// byte outside ASCII can be.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

// Each name is also a key of NeedsOf's table in ExpectedCell.cpp; a name missing there falls back
// to needs under which every command is a required read.
const std::vector<TablePath>& ExitCodeTablePaths() {
  static const std::vector<TablePath> paths = {
      {"Read", "read"},
      {"Upload", "upload -o DIR/new.ds"},
      // A copy of its own with a few changes, a sensor type among them, so that the download reads
      // the range (15) and the types (140) back.
      {"Download", "download DS", {"tag=CC1", "upperRange_value=90", "sensor_2_type=PT200, a=385"}},
      {"Compare", "compare DS"},
      {"Status", "status"},
      {"LoopTestMethod", "method transmitter_loop_test --answers DIR/answers"},
      {"SensorTypeMethod", "method METHOD_show_sensor_type_conn --answers DIR/sensor-answers"},
      {"OnlineWindow", "gui --function online --screenshot DIR/g.png"},
      {"LayoutWindow", "gui --function layout --screenshot DIR/g.png"},
  };
  return paths;
}

// Collects every mismatch instead of stopping at the first, so one failure message shows them all.
std::string CellDifferences(const ExpectedCell& expected, const ProgramRun& run) {
  std::string differs;
  if (run.exitCode != expected.exitCode) {
    differs += "exit " + std::to_string(run.exitCode) + ", not " + std::to_string(expected.exitCode) + "; ";
  }
  const auto first = run.err.find("dtmframe: ");
  // An empty start means the run should pass unnoticed: only the exit code and the absence of host
  // lines count, and the checks below do not apply.
  if (expected.starts.empty()) {
    if (HostLines(run.err) != 0) differs += "a host line where none was expected; ";
    return differs;
  }
  // The npos test must come first, since compare throws std::out_of_range for a position past the
  // end.
  if (first == std::string::npos || run.err.compare(first, expected.starts.size(), expected.starts) != 0) {
    differs += "the first host line does not start \"" + expected.starts + "\"; ";
  }
  // The host's message (its first line and the lines that continue it) names the command; the
  // cause is in its one text (a capital at the start of a sentence aside).
  const std::string message = first == std::string::npos
                                  ? std::string()
                                  : Lower(run.err.substr(first, run.err.find("\ndtmframe: ", first) - first));
  if (!expected.names.empty() && message.find(Lower(expected.names)) == std::string::npos) {
    differs += "the message does not name " + expected.names + "; ";
  }
  // The host names the cause on standard error (read: in the value's row); a console line of the
  // method's does not count.
  const std::string said = expected.causeInRows ? run.out + run.err : run.err;
  if (!expected.cause.empty() && Lower(said).find(Lower(expected.cause)) == std::string::npos) {
    differs += "no \"" + expected.cause + "\"; ";
  }
  // Equal counts mean that all host lines are warnings: three host lines with two warnings would
  // leave one error.
  if (expected.warningsOnly && HostLines(run.err) != HostLines(run.err, "dtmframe: warning: ")) {
    differs += "a host line that is no warning; ";
  }
  if (expected.outputEmpty && !run.out.empty()) differs += "standard output is not empty; ";
  return differs;
}

// Works from the first download's error line, the compare after it, the marks shown and the second
// download. A first download that ended 0 needs only to leave no marks.
std::string StoppedDownloadDifferences(const TwoRuns& runs, const std::vector<std::string>& changes) {
  std::string differs;
  if (runs.second.exitCode != 0) {
    differs += "the download again without the fault ended " + std::to_string(runs.second.exitCode) + "; ";
  }
  const bool marked = runs.shown.out.find("(changed)") != std::string::npos;
  if (runs.first.exitCode == 0) {
    if (marked) differs += "a change stays marked after a download that ended 0; ";
    return differs;
  }
  // 0 is no difference and 6 is some; after another code the compare's output cannot tell which
  // changes were taken, so the check ends here.
  if (runs.compared.exitCode != 0 && runs.compared.exitCode != 6) {
    return differs + "the compare after it ended " + std::to_string(runs.compared.exitCode) + "; ";
  }
  std::string line;
  for (std::size_t at = runs.first.err.find("dtmframe: "); at != std::string::npos && line.empty();
       at = runs.first.err.find("\ndtmframe: ", at + 1)) {
    if (at > 0) ++at;
    const std::string candidate = runs.first.err.substr(at, runs.first.err.find('\n', at) - at);
    if (candidate.rfind("dtmframe: warning: ", 0) != 0) line = candidate;
  }
  // Splits the line at its first "; ". The rest keeps that separator, so a clause directly after
  // it is found at position 2.
  const auto clauses = line.find("; ");
  const std::string failure = line.substr(0, clauses);
  const std::string rest = clauses == std::string::npos ? std::string() : line.substr(clauses);
  // With changes A, B and C, where compare finds C differing and the failure names B, only A
  // counts as taken.
  const auto taken = AllBut(AllBut(changes, DifferingOf(runs.compared.out, changes)), NamedIn(failure, changes));
  const auto named = NamedIn(rest, changes);
  // A write cut short may have been taken: the line says so of its command's values.
  const bool mayHaveTaken = failure.size() < line.size() && rest.find("the device may have taken the value") == 2;
  // The doubt about a cut write excuses only a taken change left unnamed; a change named but not
  // taken is still reported below.
  for (const auto& name : AllBut(taken, named))
    if (!mayHaveTaken) differs += name + " taken, not named; ";
  for (const auto& name : AllBut(named, taken)) differs += name + " named, not taken; ";
  // A file left as it was keeps every mark it had.
  const bool staysMarked =
      rest.find("stay marked") != std::string::npos || rest.find(" was left as it was") != std::string::npos;
  const bool nonConsistent = rest.find("might be in a non-consistent state") != std::string::npos;
  if (staysMarked != marked) differs += marked ? "no word of the values marked; " : "stay marked, though none is; ";
  if (nonConsistent && !marked) differs += "a non-consistent state, though the device took every change; ";
  // The warning is demanded only when some changes were named and marks remain, that is, after a
  // partial download.
  if (!nonConsistent && marked && !named.empty()) differs += "no word of a non-consistent state; ";
  return differs;
}

const TablePath& PathNamed(const std::string& name) {
  const auto& paths = ExitCodeTablePaths();
  const auto found =
      std::find_if(paths.begin(), paths.end(), [&](const TablePath& path) { return name == path.name; });
  if (found == paths.end()) throw std::logic_error("no path " + name);
  return *found;
}

// For the Download path, "q.ds" gives "q-Download.ds". An existing copy is reused as it is, and
// the lock keeps another thread from finding one half made.
std::string PathDataSet(const std::string& dataSet, const TablePath& path) {
  if (path.changes.empty()) return dataSet;
  static std::mutex mutex;
  const std::lock_guard lock(mutex);
  const std::string changed = dataSet.substr(0, dataSet.rfind('.')) + "-" + path.name + ".ds";
  if (std::filesystem::exists(changed)) return changed;
  std::filesystem::copy_file(dataSet, changed);
  std::string arguments = "set '" + changed + "'";
  for (const auto& change : path.changes) arguments += " '" + change + "'";
  const TempFolder hive;
  const ProgramRun run = RunDtmframe(hive, arguments);
  if (run.exitCode != 0) {
    // Without the removal, the next call would find the file and take the unchanged copy for a
    // finished one.
    std::filesystem::remove(changed);
    throw std::runtime_error("the changes of the path " + std::string(path.name) + " were refused: " + run.err);
  }
  return changed;
}

// Kept by path name alone, so the counts are those of the data set given first.
std::map<int, std::uint64_t> CleanRunOf(const std::string& dataSet, const TablePath& path) {
  static std::mutex mutex;
  static std::map<std::string, std::map<int, std::uint64_t>> known;
  const std::lock_guard lock(mutex);
  auto found = known.find(path.name);
  if (found == known.end()) found = known.emplace(path.name, CommandsSentBy(PathDataSet(dataSet, path), path.arguments, 2)).first;
  return found->second;
}

// LayoutWindowReads calls this function, so calling it from here would lock the same mutex twice;
// layoutReads is not filled in here.
TableCommands TableCommandsOf(const std::string& dataSet) {
  static std::mutex mutex;
  static std::optional<TableCommands> known;
  const std::lock_guard lock(mutex);
  if (known) return *known;
  TableCommands commands;
  for (const auto& [command, count] : CommandsSentByTheConnect(dataSet))
    if (command != 0) commands.connectReads.insert(command);
  commands.downloadWrites = WritesAmong(CleanRunOf(dataSet, PathNamed("Download")));
  // Stored only once complete, so after an exception the next call starts afresh.
  known = commands;
  return commands;
}

// If the connect reads 7 and 13 and the window's run sends 0, 7, 13 and 140, the result is 140
// alone.
std::set<int> LayoutWindowReads(const std::string& dataSet) {
  std::set<int> reads;
  const auto connect = TableCommandsOf(dataSet).connectReads;
  for (const auto& [command, count] : CleanRunOf(dataSet, PathNamed("LayoutWindow")))
    if (command != 0 && !connect.count(command)) reads.insert(command);
  return reads;
}

}  // namespace qv::testing
