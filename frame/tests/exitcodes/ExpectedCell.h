#pragma once
// What docs/reference.md's exit-code rule expects of one cell: a fault kind on one command a path sends.

#include <set>
#include <string>
#include <vector>

namespace qv::testing {

// A fault as --sim-fault gives it, the part before the command: "refusal", "busy", "code-35" ...
// and its count: "always" or "1".
struct FaultKind {
  std::string kind;
  std::string count;
};

// The paths of the table: a subcommand as the user runs it.
struct TablePath {
  const char* name;
  std::string arguments;  // as RunCells takes them
  // Set on the path's own copy of the data set before it runs ("" none): a download writes changes.
  std::vector<std::string> changes = {};
};

struct ExpectedCell {
  int exitCode = 0;
  // The first host line of standard error starts so ("" none: no host line at all).
  std::string starts;
  // It names these too ("" nothing more).
  std::string names;
  std::string cause;
  bool warningsOnly = false;  // every host line a warning
  bool causeInRows = false;   // the cause stands in the rows the path prints (read), not on standard error
  bool outputEmpty = false;   // nothing on standard output
};

// The commands the rule takes from the system's own runs rather than from a list of its own.
struct TableCommands {
  std::set<int> connectReads;    // the connect's reads besides command 0
  std::set<int> downloadWrites;  // the writes a clean download sends
  std::set<int> layoutReads;     // what a clean layout window sends besides the connect's commands
};

// The one account of the rule: per path the commands its work needs, a command the path does not
// know counting as needed, so that a command new to a path fails until it is classified. send is
// the send of the command the fault starts at (2: the identity check's command 0; a later one is
// the path's own).
ExpectedCell ExpectCell(const TablePath& path, int command, int send, const FaultKind& fault,
                        const TableCommands& commands);

}  // namespace qv::testing
