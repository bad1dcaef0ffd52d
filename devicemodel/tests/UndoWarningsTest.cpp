// The table of the undos' states: each state once, named by its undos' warning, and said of an undo
// that sent nothing yet in other words that end in the same state.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "devicemodel/methods/run/UndoWarnings.h"

namespace qv {
namespace {

bool EndsWith(const std::string& text, std::string_view end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(UndoWarnings, EachStateIsNamedSentAndNotSentInTheSameStateSentence) {
  std::set<UndoStateId> ids;
  for (const UndoStateRow& row : UndoStateRows()) {
    SCOPED_TRACE(row.state);
    EXPECT_TRUE(ids.insert(row.id).second) << "a state twice";
    const std::string warning = UndoWarning(row.id);
    const std::string notSent = StateNotSent(row);
    EXPECT_FALSE(row.state.empty());
    EXPECT_NE(notSent, StateSent(row));
    EXPECT_EQ(warning.find(notSent), std::string::npos) << warning;
    EXPECT_TRUE(EndsWith(warning, " " + std::string(row.state))) << warning;
    EXPECT_TRUE(EndsWith(notSent, " " + std::string(row.state))) << notSent;
    EXPECT_TRUE(EndsWith(warning, StateSent(row))) << warning;
    EXPECT_EQ(UndoStateRowWarned(warning), &row);
    // Each undo of the row warns of it.
    EXPECT_FALSE(row.undos[0].empty());
    for (const std::string_view undo : row.undos) {
      if (!undo.empty()) {
        EXPECT_EQ(UndoWarning(std::string(undo)), warning) << undo;
      }
    }
  }
  EXPECT_EQ(UndoWarning(std::string("transmitter_loop_test")), "");
  EXPECT_EQ(UndoStateRowWarned("Something else happened. It may remain."), nullptr);
  EXPECT_EQ(SimulationMayRemain(2), UndoWarning(UndoStateId::Sensor2Simulated));
  EXPECT_EQ(UserTrimMayRemain(1), UndoWarning(UndoStateId::Sensor1UserTrim));
}

}  // namespace
}  // namespace qv
