// The state an undo's warning names, said of an undo that sent nothing yet.

#include <gtest/gtest.h>

#include <string>

#include "devicemodel/methods/run/UndoWarnings.h"

namespace qv {
namespace {

// The warning's sentences as the at-once exit names them.
std::string Unheaded(const std::string& warning) { return warning.substr(std::string("|en|Warning - ").size()); }

TEST(UndoWarnings, EachUndosStateIsNamedAsNotSent) {
  struct Case {
    std::string warning;
    const char* unsent;
  };
  const Case cases[] = {
      {kLoopMayBeFixed, "The return from fixed current mode was not sent. The loop may still be fixed."},
      {SimulationMayRemain("Sensor 1 Temperature"),
       "The return to normal operation was not sent. It may still simulate the Sensor 1 Temperature."},
      {kCalibratorMayBeOn, "The switch-off of the active calibrator was not sent. It may still be on."},
      {UserTrimMayRemain("Sensor 2"), "The factory trim of Sensor 2 was not sent. Sensor 2 may still be on user trim."},
  };
  for (const Case& c : cases) EXPECT_EQ(UnsentState(Unheaded(c.warning)), c.unsent) << c.warning;
  // A sentence of no undo stays as it is.
  EXPECT_EQ(UnsentState("Something else happened. It may remain."), "Something else happened. It may remain.");
  EXPECT_EQ(UnsentState("One sentence."), "One sentence.");
}

}  // namespace
}  // namespace qv
