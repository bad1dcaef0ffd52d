/*
 * Checks the state-icon logic and the write-status mapping as plain functions, without widgets.
 * Two tests run tables in which each row gives the state before, the input and the state after;
 * the beep test instead drives one object through successive calls.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "controls/common/editing/EditingState.h"

namespace qv::display {
namespace {

// One call of Apply. The first fields set up the state, slot and code are the arguments, and the
// rest is expected; nullopt in shown means the icon keeps its picture.
struct StateCase {
  const char* name;
  bool editing, valueFault;
  std::int32_t lastState, slot, code;
  std::optional<std::int32_t> shown;
  bool editingAfter;
  std::int32_t lastAfter;
};

TEST(EditingStateTest, CodesByEditingAndFault) {
  const std::vector<StateCase> cases = {
      {"sdk code remembered", false, false, 0, 1, 3, 3, false, 3},
      {"sdk code ignored while editing", true, false, 2, 1, 3, std::nullopt, true, 2},
      {"modified starts editing", false, false, 2, 1, 17, 17, true, 2},
      {"invalid entry starts editing", false, false, 2, 1, 15, 15, true, 2},
      {"invalid value does not start editing", false, true, 2, 1, 15, 15, false, 2},
      {"writing ends editing", true, false, 2, 1, 16, 16, false, 2},
      {"restore ends editing with the last state", true, false, 4, 1, 99, 4, false, 4},
      {"slot 0 shows a fault as 5", false, false, 0, 0, 6, 5, false, 6},
      {"slot 0 shows it once", false, false, 7, 0, 6, std::nullopt, false, 6},
      {"slot 1 keeps the fault", false, false, 0, 1, 7, 7, false, 7},
      {"out of range shows 15", false, true, 0, 1, 3, 15, false, 3},
      {"out of range keeps 1", false, true, 0, 1, 1, 1, false, 1},
      {"out of range keeps 9", false, true, 0, 1, 9, 9, false, 9},
      {"out of range, unknown code shows 14", false, true, 0, 1, 40, 14, false, 40},
      {"writing while out of range shows 15", true, true, 0, 1, 16, 15, false, 0},
  };
  for (const auto& c : cases) {
    // A new object for each row, so no row depends on the one before.
    CEditingState state;
    state.editing = c.editing;
    state.valueFault = c.valueFault;
    state.lastState = c.lastState;
    const auto result = state.Apply(c.code, c.slot, false);
    // The row's name is printed on failure, since all rows share these lines.
    EXPECT_EQ(result.shown, c.shown) << c.name;
    EXPECT_EQ(state.editing, c.editingAfter) << c.name;
    EXPECT_EQ(state.lastState, c.lastAfter) << c.name;
  }
}

TEST(EditingStateTest, BeepsOnInvalidEntryOnlyWhileEditingAndAsked) {
  // Shared by the three calls on purpose: the first sets editing, which the second needs to beep,
  // and the third is silent only because no beep is asked for.
  CEditingState state;
  EXPECT_FALSE(state.Apply(15, 1, true).beep);  // the first invalid entry starts editing
  EXPECT_TRUE(state.Apply(15, 1, true).beep);
  EXPECT_FALSE(state.Apply(15, 1, false).beep);
}

TEST(EditingStateTest, WriteStatusOutcomes) {
  struct Case {
    std::int32_t status;
    bool alternative;
    WriteOutcome outcome;
    bool alternativeAfter;
  };
  // The flag is preset to true in rows 1, 4 and 6 to show that only status 1 clears it; 4 fails
  // even with the flag set, while 6 turns into Alternative.
  const std::vector<Case> cases = {
      {1, true, WriteOutcome::Running, false}, {2, false, WriteOutcome::Done, false},
      {0, false, WriteOutcome::Done, false},   {3, false, WriteOutcome::Failed, false},
      {4, true, WriteOutcome::Failed, true},   {-1, false, WriteOutcome::Failed, false},
      {5, false, WriteOutcome::Failed, false}, {6, true, WriteOutcome::Alternative, true},
  };
  for (const auto& c : cases) {
    bool alternative = c.alternative;
    EXPECT_EQ(EvaluateWriteStatus(c.status, alternative), c.outcome) << c.status;
    EXPECT_EQ(alternative, c.alternativeAfter) << c.status;
  }
}

}  // namespace
}  // namespace qv::display
