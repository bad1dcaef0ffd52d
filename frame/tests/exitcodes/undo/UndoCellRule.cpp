/*
 * Checks a finished run's saved state, output and exit code in turn and returns the first mismatch
 * as text.
 */
#include "frame/tests/exitcodes/undo/UndoCellRule.h"

namespace qv::testing {

std::string UndoDifferences(const UndoRow& row, bool silent, const ProgramRun& run,
                            const std::optional<SimConfiguration>& state) {
  if (!state) return "no state file";
  const bool named = run.out.find(row.named) != std::string::npos;
  // A completed run may leave such a row's state in place unnamed; exit 1 or 3 needs the went-on
  // line in its output.
  const bool kept =
      row.keptWhenCompleted && (run.exitCode == 0 || run.out.find(kWentOnWithoutTheCalibrator) != std::string::npos);
  if (row.stateLeft(*state) && !named && !kept) return "the state remains unnamed";
  if (run.exitCode != 0 && run.exitCode != 1 && run.exitCode != 3) return "exit " + std::to_string(run.exitCode);
  if (named && run.exitCode == 0) return "named, but exit 0";
  // Only 1 or 3 gets this far, so anything but 3 is the 1 the message reports.
  if (named && silent && run.exitCode != 3) return "named with the device silent, but exit 1";
  return "";
}

}  // namespace qv::testing
