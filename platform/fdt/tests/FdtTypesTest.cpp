// The texts of the DTM states and user levels.

#include <gtest/gtest.h>

#include "platform/fdt/FdtTypes.h"

namespace qv {
namespace {

TEST(DtmState, LabelsFollowTheStateNumbers) {
  const std::pair<std::int32_t, std::string_view> cases[] = {
      {DtmState::NewCreated, "New Created"},   {DtmState::NewEnabled, "New Enabled"},
      {DtmState::ExistingCreated, "Existing Created"}, {DtmState::Running, "Running"},
      {DtmState::Configured, "Configured"},    {DtmState::GoingOffline, "Going Offline"},
      {DtmState::Online, "Online"},            {DtmState::GoingOnline, "Going Online"},
      {DtmState::Destroyed, "Destroyed"},      {DtmState::CommunicationSet, "CommunicationSet"},
      {DtmState::Zombie, "Zombie"},
  };
  for (const auto& [state, label] : cases) {
    // The state is added to the message because the loop would otherwise not tell which pair
    // failed.
    EXPECT_EQ(DtmStateLabel(state), label) << state;
  }
  EXPECT_EQ(DtmState::CommunicationSet, 10);
  // Numbers that name no state, negative ones included, give an empty label and not an error.
  EXPECT_EQ(DtmStateLabel(0), "");
  EXPECT_EQ(DtmStateLabel(12), "");
  EXPECT_EQ(DtmStateLabel(-1), "");
}

TEST(FdtUserLevel, NamesReadBackExactly) {
  // Relies on the levels being numbered from 0 to 3 without a gap; a further level needs a higher
  // bound here.
  for (int level = 0; level <= 3; ++level) {
    const auto name = FdtUserLevelName(static_cast<FdtUserLevel>(level));
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(ParseFdtUserLevel(name), static_cast<FdtUserLevel>(level));
  }
  // Fixed spellings are checked as well, because the round trip above would still pass if both
  // functions changed a name in the same way.
  EXPECT_EQ(ParseFdtUserLevel("planningEngineer"), FdtUserLevel::PlanningEngineer);
  EXPECT_EQ(ParseFdtUserLevel("observer"), FdtUserLevel::Observer);
  // Letter case counts; no trimming; nothing else is a level.
  for (const char* text : {"Maintenance", "PlanningEngineer", " operator", "", "administrator"}) {
    // An unknown text gives an empty optional, so the caller can tell it from the level numbered
    // 0.
    EXPECT_FALSE(ParseFdtUserLevel(text).has_value()) << text;
  }
}

// The comparison is exact, letter case included, so bringing the identifiers to one case would
// fail here.
TEST(FdtProtocol, IdentifiersAreStoredAsTheDtmWritesThem) {
  EXPECT_EQ(FdtProtocol::Hart, "036D1498-387B-11D4-86E1-00E0987270B9");
  EXPECT_EQ(FdtProtocol::P2p, "E7584C3F-B457-404d-AC58-CFEB3D3245BB");  // lower-case d kept
}

// The numbers travel in the function calls and documents the frame keeps: they never move.
TEST(FdtFunctionId, NumbersAreThoseTheFunctionCallsCarry) {
  // The numbers look like bit flags but must be compared whole: Configuration, 2049, has the bits
  // of Compare, 2048, and of OfflineParameterize, 1. Reconnect, -1, has every bit set.
  const std::pair<std::int32_t, std::int32_t> cases[] = {
      {FdtFunctionId::Refresh, -2},
      {FdtFunctionId::Reconnect, -1},
      {FdtFunctionId::OnlineGroup, 0},
      {FdtFunctionId::OfflineParameterize, 1},
      {FdtFunctionId::Diagnosis, 2},
      {FdtFunctionId::Reserved4, 4},
      {FdtFunctionId::Reserved8, 8},
      {FdtFunctionId::Observe, 16},
      {FdtFunctionId::Force, 32},
      {FdtFunctionId::OnlineParameterize, 64},
      {FdtFunctionId::Hotkeys, 128},
      {FdtFunctionId::Trend, 256},
      {FdtFunctionId::Selftest, 512},
      {FdtFunctionId::AdjustSetValue, 1024},
      {FdtFunctionId::Compare, 2048},
      {FdtFunctionId::Configuration, 2049},
      {FdtFunctionId::Reserved2304, 2304},
      {FdtFunctionId::Reserved2305, 2305},
      {FdtFunctionId::About, 4096},
      {FdtFunctionId::LayoutHost, 20100},
      {FdtFunctionId::RegisteredObserve, 30001},
      {FdtFunctionId::RegisteredSimulation, 30002},
  };
  // Each constant is held against a literal, so renumbering one in the header fails here.
  for (const auto& [id, number] : cases) EXPECT_EQ(id, number);
  EXPECT_EQ(FdtApplicationId::Force, "fdtForce");
  EXPECT_EQ(FdtApplicationId::AdjustSetValue, "fdtAdjustSetValue");
}

}  // namespace
}  // namespace qv
