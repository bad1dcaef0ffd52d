#include "frame/tests/exitcodes/ExitCodeTablePaths.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "frame/tests/exitcodes/ProgramCells.h"
#include "frame/tests/exitcodes/SentCommands.h"

namespace qv::testing {

namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

const std::vector<TablePath>& ExitCodeTablePaths() {
  static const std::vector<TablePath> paths = {
      {"Read", "read"},
      {"Upload", "upload -o DIR/new.ds"},
      {"Download", "download DS"},
      {"Compare", "compare DS"},
      {"Status", "status"},
      {"LoopTestMethod", "method transmitter_loop_test --answers DIR/answers"},
      {"SensorTypeMethod", "method METHOD_show_sensor_type_conn --answers DIR/sensor-answers"},
      {"OnlineWindow", "gui --function online --screenshot DIR/g.png"},
      {"LayoutWindow", "gui --function layout --screenshot DIR/g.png"},
  };
  return paths;
}

std::string CellDifferences(const ExpectedCell& expected, const ProgramRun& run) {
  std::string differs;
  if (run.exitCode != expected.exitCode) {
    differs += "exit " + std::to_string(run.exitCode) + ", not " + std::to_string(expected.exitCode) + "; ";
  }
  const auto first = run.err.find("dtmframe: ");
  if (expected.starts.empty()) {
    if (HostLines(run.err) != 0) differs += "a host line where none was expected; ";
    return differs;
  }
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
  if (expected.warningsOnly && HostLines(run.err) != HostLines(run.err, "dtmframe: warning: ")) {
    differs += "a host line that is no warning; ";
  }
  if (expected.outputEmpty && !run.out.empty()) differs += "standard output is not empty; ";
  return differs;
}

const TablePath& PathNamed(const std::string& name) {
  const auto& paths = ExitCodeTablePaths();
  const auto found =
      std::find_if(paths.begin(), paths.end(), [&](const TablePath& path) { return name == path.name; });
  if (found == paths.end()) throw std::logic_error("no path " + name);
  return *found;
}

std::map<int, std::uint64_t> CleanRunOf(const std::string& dataSet, const TablePath& path) {
  static std::mutex mutex;
  static std::map<std::string, std::map<int, std::uint64_t>> known;
  const std::lock_guard lock(mutex);
  auto found = known.find(path.name);
  if (found == known.end()) found = known.emplace(path.name, CommandsSentBy(dataSet, path.arguments, 2)).first;
  return found->second;
}

TableCommands TableCommandsOf(const std::string& dataSet) {
  static std::mutex mutex;
  static std::optional<TableCommands> known;
  const std::lock_guard lock(mutex);
  if (known) return *known;
  TableCommands commands;
  for (const auto& [command, count] : CommandsSentByTheConnect(dataSet))
    if (command != 0) commands.connectReads.insert(command);
  commands.downloadWrites = WritesAmong(CleanRunOf(dataSet, PathNamed("Download")));
  known = commands;
  return commands;
}

std::set<int> LayoutWindowReads(const std::string& dataSet) {
  std::set<int> reads;
  const auto connect = TableCommandsOf(dataSet).connectReads;
  for (const auto& [command, count] : CleanRunOf(dataSet, PathNamed("LayoutWindow")))
    if (command != 0 && !connect.count(command)) reads.insert(command);
  return reads;
}

}  // namespace qv::testing
