/*
 * Holds the two decisions behind an editing control's feedback: which code the icon shows, and how
 * a write status ends. Apply first updates editing and lastState, then adjusts the code for the
 * offline slot and for a faulty value.
 */
#include "controls/common/editing/EditingState.h"

namespace qv::display {

CEditingState::Result CEditingState::Apply(std::int32_t code, std::int32_t slot, bool beepOnError) {
  Result result;
  // Taken before the default branch overwrites lastState: in slot 0, 6 after 0 shows 5, and a
  // second 6 finds saved 6 and shows nothing.
  const std::int32_t saved = lastState;
  std::int32_t c = code;
  bool fromSdk = false;
  switch (code) {
    case EntryState::Invalid:
      result.beep = beepOnError && editing;
      if (!valueFault) editing = true;
      break;
    case EntryState::Writing:
      editing = false;
      break;
    case EntryState::Modified:
      editing = true;
      break;
    case EntryState::Restore:
      editing = false;
      c = saved;
      fromSdk = true;
      break;
    default:
      // Dropped without being remembered, so Restore returns to the code from before the entry.
      if (editing) return result;
      lastState = code;
      fromSdk = true;
      break;
  }
  if (fromSdk && (c == 6 || c == 7) && slot == 0) {
    // The offline slot shows a communication fault as "no value" and shows it once.
    if (saved == 6 || saved == 7) return result;
    c = 5;
  }
  if (!editing && valueFault) {
    const bool keeps = c == 1 || c == 8 || c == 9;
    const bool known = c == 0 || (c >= 2 && c <= 7) || (c >= 10 && c <= 17) || c == EntryState::Restore;
    // With a value fault, 3 becomes 15, 40 becomes 14 and 1 stays 1.
    if (!keeps) c = known ? EntryState::Invalid : EntryState::OutOfRange;
  }
  result.shown = c;
  return result;
}

WriteOutcome EvaluateWriteStatus(std::int32_t status, bool& alternative) {
  switch (status) {
    case 1:
      alternative = false;
      return WriteOutcome::Running;
    case 3:
    case 4:
    case -1:
      return WriteOutcome::Failed;
    case 5:
    case 6:
      return alternative ? WriteOutcome::Alternative : WriteOutcome::Failed;
    default:
      return WriteOutcome::Done;
  }
}

}  // namespace qv::display
