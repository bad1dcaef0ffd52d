/*
 * Turns what a run left behind into its exit code and its line for standard error. The rows are
 * judged as a whole: a row without an answer outweighs the other failed reads, so one silent row
 * is enough for the no-device verdict. The resulting code can then go through the output check,
 * which replaces it with the general error only where it names no device fault. Nothing here keeps
 * state.
 */
#include "frame/host/common/HostExitCode.h"

#include <algorithm>

namespace qv {

const char* const kHostExitCodesHelp =
    "Exit codes:\n"
    "  0  done\n"
    "  1  refused or failed for a named reason, Ctrl-C (also when the output could not be written)\n"
    "  2  bad usage\n"
    "  3  no device, or it stopped answering\n"
    "  4  wrong device\n"
    "  5  connected, but values could not be read (standard error says how many)\n"
    "  6  compare: the data set and the device differ (a compare that could not read ends 3, 4 or 5)\n"
    "Each cause with its exit and message: docs/reference.md; a first tour: README.md (both in the\n"
    "project's source).\n";

std::string ValuesNotRead(std::size_t notRead, std::size_t asked) {
  return std::to_string(notRead) + " of " + std::to_string(asked) + " values were not read";
}

RunVerdict JudgeReadings(const std::vector<ReadingRow>& rows) {
  const auto notRead =
      std::count_if(rows.begin(), rows.end(), [](const ReadingRow& row) { return row.failure.has_value(); });
  // An empty list of rows ends here too: the default verdict is kExitDone with an empty message.
  if (notRead == 0) return {};
  const std::string count = ValuesNotRead(static_cast<std::size_t>(notRead), rows.size());
  // The row named is one whose request went out; one the ended link kept from the wire is none.
  const auto silent =
      std::find_if(rows.begin(), rows.end(), [](const ReadingRow& row) { return row.noAnswer && !row.neverSent; });
  // If row A was never sent and a later row B got no answer on the wire, B is the one named; the
  // count still covers both.
  if (silent != rows.end()) {
    return {kExitNoDevice, std::string(kDeviceStoppedAnswering) + " (" + silent->name + "); " + count};
  }
  if (std::any_of(rows.begin(), rows.end(), [](const ReadingRow& row) { return row.noAnswer; }))
    return {kExitNoDevice, std::string(kDeviceStoppedAnswering) + "; " + count};
  return {kExitValuesNotRead, count};
}

// Stops and blanks go in any mix: "Refused. ." with "2 values" gives "Refused; 2 values". An empty
// sentence leaves "; 2 values".
std::string WithClause(std::string sentence, const std::string& clause) {
  while (!sentence.empty() && (sentence.back() == '.' || sentence.back() == ' ')) sentence.pop_back();
  return sentence + "; " + clause;
}

// With unwritten output, kExitValuesNotRead and kExitDiffers become kExitError just as kExitDone
// does.
int ExitCodeAfterOutput(int exitCode, bool outputWritten) {
  if (outputWritten || exitCode == kExitNoDevice || exitCode == kExitWrongDevice) return exitCode;
  return kExitError;
}

}  // namespace qv
