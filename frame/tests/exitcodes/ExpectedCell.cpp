#include "frame/tests/exitcodes/ExpectedCell.h"

#include <map>
#include <set>

#include "frame/tests/exitcodes/CauseText.h"

namespace qv::testing {

namespace {

// What a command is to a path's work.
enum class Need {
  Connect,    // the connect's command 0: no device when it fails
  Read,       // a read the work needs
  Write,      // a write the work needs
  NotNeeded,  // a read of the connect's own that the work does not need: one warning line
  Shown,      // a value a window shows: its error in the window, one warning line
  Unshown,    // a read for values the work does not show: one warning line naming them
  MethodOwn,  // a read of the DTM's own during a method that the method does not end by: one warning line,
              // also where it got no answer (the device answers the method's later requests)
  Dropped,    // a read whose outcome the work does not look at: nothing to say
};

struct PathNeeds {
  std::map<int, Need> commands;  // a command not listed is needed (Need::Read)
  bool method = false;           // a failure ends the method: the device refused it
  bool namesCommand = true;      // the failure's message names the command
  bool quietOnCommand0 = false;  // a failed command 0, at any of its sends, prints nothing on standard output
  Need laterCommand0 = Need::Read;  // a command 0 after the connect's two (the device status read)
};

// The connect's own reads besides command 0 (the tag, 13, the polling address, 7, and the
// variables' assignment, 50, as the connect sends them): a path that shows the value needs its
// read; the others warn.
PathNeeds NeedsOf(const std::string& path, const TableCommands& sent) {
  const auto with = [&](std::map<int, Need> commands, Need connectReads = Need::NotNeeded) {
    commands.emplace(0, Need::Connect);
    for (const int read : sent.connectReads) commands.emplace(read, connectReads);
    return commands;
  };
  const auto writing = [&](std::map<int, Need> commands) {
    for (const int write : sent.downloadWrites) commands.emplace(write, Need::Write);
    return commands;
  };
  const auto shown = [](const std::set<int>& reads) {
    std::map<int, Need> commands;
    for (const int read : reads) commands.emplace(read, Need::Shown);
    return commands;
  };
  // The download writes what the data set holds and reads what it does not write: the saved data
  // set takes up what the device holds, so every such read is needed, the connect's of the polling
  // address and the variables' assignment too. Command 196 reads the drift alert's mode, which the
  // data set does not keep and the write of 198 sends again: a read the download needs.
  const PathNeeds download = {with(writing({{7, Need::Read}, {50, Need::Read}}))};
  const std::map<std::string, PathNeeds> needs = {
      // The read names the cause in the value's row, not the command. Command 140 reads the
      // sensors' types, which the units' enumerations follow; a unit the enumeration does not
      // offer is named by the common units table, so no row needs them.
      {"Read", {with({{140, Need::Unshown}}, Need::Read), false, false}},
      {"Upload", {with({}, Need::Read)}},
      // The compare compares the tag and the variables' assignment, not the polling address. It reads
      // the device status before it compares and drops what it read.
      {"Compare", {with({{13, Need::Read}, {50, Need::Read}}), false, true, false, Need::Dropped}},
      // The download's paths over a PV of one sensor, of both and of the terminal.
      {"Download", download},
      {"DownloadPvOfBoth", download},
      {"DownloadTerminalPv", download},
      {"DownloadPvOfSensor2", download},
      // The status reads the device status by a command 0 of its own after the connect's.
      {"Status", {with({}), false, true, true}},
      // Command 2 reads the loop current before the method assigns its level: the DTM keeps the value
      // to put back when the run ends; the method sets it anew and never uses it.
      {"LoopTestMethod", {with({{2, Need::MethodOwn}, {40, Need::Write}}), true}},
      // Command 140 brings the type and connection the method shows: needed.
      {"SensorTypeMethod", {with({}), true}},
      // A window shows each value's error, the connect's reads too.
      {"OnlineWindow", {with({}, Need::Shown)}},
      // The layout window shows every value it reads, besides the connect's too.
      {"LayoutWindow", {with(shown(sent.layoutReads), Need::Shown)}},
  };
  const auto found = needs.find(path);
  return found == needs.end() ? PathNeeds{} : found->second;
}

Need NeedOf(const PathNeeds& needs, int command) {
  const auto listed = needs.commands.find(command);
  return listed == needs.commands.end() ? Need::Read : listed->second;
}

// The cell by the path's needs alone.
ExpectedCell ExpectRuleCell(const PathNeeds& needs, int command, int send, const std::string& kind) {
  Need need = NeedOf(needs, command);
  // A command 0 after the connect's two is the work's own read of the device status.
  if (need == Need::Connect && send > 2) need = needs.laterCommand0;
  const std::string named = "command " + std::to_string(command);
  const bool silent = kind == "no-answer";
  switch (need) {
    case Need::Connect:
      // The identity check's command 0 names itself and its cause in the one text; the first, and
      // a silent device, are the channel's own account.
      if (send != 2) return {3, "dtmframe: no device: ", {}, {}};
      if (silent) return {3, "dtmframe: no device: ", named, {}};
      return {3, "dtmframe: no device: the identity check's " + named + ": ", named, CauseText(kind)};
    case Need::NotNeeded:
      return {0, "dtmframe: warning: " + named + " (the connect's read of ", {}, CauseText(kind), true};
    case Need::MethodOwn:
      return {0, "dtmframe: warning: " + named + " during the method (", {}, CauseText(kind), true};
    case Need::Shown:
      return {0, "dtmframe: warning: ", {}, silent ? std::string() : CauseText(kind), true};
    case Need::Unshown:
      return {0, "dtmframe: warning: " + named + " (the read of ", {}, CauseText(kind), true};
    case Need::Dropped:
      return {};
    case Need::Write:
    case Need::Read:
      break;
  }
  if (silent) return {3, "dtmframe: no device: the device stopped answering", {}, {}};
  const std::string names = needs.namesCommand ? named : std::string();
  if (needs.method) return {1, "dtmframe: ", names, CauseText(kind)};
  return {need == Need::Write ? 1 : 5, "dtmframe: ", names, CauseText(kind), false, !needs.namesCommand};
}

}  // namespace

ExpectedCell ExpectCell(const TablePath& path, int command, int send, const FaultKind& fault,
                        const TableCommands& commands) {
  const PathNeeds needs = NeedsOf(path.name, commands);
  // A device silent once is asked again by the channel's first command 0 and by the upload's and
  // download's tries, every read of their work included (the connect's values read again, the
  // end's read of the polling address); not by the identity check's second command 0, nor at the
  // connect's read of the tag (the second command 13, the channel's own the first) where the work
  // does not read it again.
  if (fault.kind == "no-answer" && fault.count == "1") {
    const bool connectsTagRead = command == 13 && send == 2 && NeedOf(needs, command) == Need::NotNeeded;
    if ((command != 0 || send != 2) && !connectsTagRead) return {};
    return ExpectCell(path, command, send, {fault.kind, "always"}, commands);
  }
  // Busy once is asked again, a result lost once sent again: no fault. Bytes after a reply's data
  // are no part of it.
  if (fault.count == "1" || fault.kind == "extra-data") return {};
  ExpectedCell cell = ExpectRuleCell(needs, command, send, fault.kind);
  cell.outputEmpty = command == 0 && needs.quietOnCommand0;
  return cell;
}

}  // namespace qv::testing
