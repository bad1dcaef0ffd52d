#pragma once
// CEditingState: the state icon of a control the user edits. Codes from the SDK are remembered as
// the last state while the user is not editing; the entry codes (15 invalid, 16 writing, 17
// modified) start or end editing, and 99 restores the last state. A displayed value that is out of
// range (or no item) shows 15 over most codes.

#include <cstdint>
#include <optional>

namespace qv::display {

struct EntryState {
  enum : std::int32_t { WriteFailed = 1, OutOfRange = 14, Invalid = 15, Writing = 16, Modified = 17, Restore = 99 };
};

class CEditingState {
public:
  struct Result {
    std::optional<std::int32_t> shown;  // the code the icon shows now, nothing when it keeps its picture
    bool beep = false;
  };
  // One state code; slot is the observer slot, beepOnError the module's wish for a beep when an
  // entry turns out invalid while the user edits.
  Result Apply(std::int32_t code, std::int32_t slot, bool beepOnError);

  bool editing = false;
  std::int32_t lastState = 0;
  bool valueFault = false;  // the displayed value is out of range, or no item
};

// What a write status means: 1 running, 3, 4 and -1 failed, 5 and 6 failed (alternative when the
// flag is set), anything else done. Status 1 clears the flag.
enum class WriteOutcome { Running, Done, Failed, Alternative };
WriteOutcome EvaluateWriteStatus(std::int32_t status, bool& alternative);

}  // namespace qv::display
