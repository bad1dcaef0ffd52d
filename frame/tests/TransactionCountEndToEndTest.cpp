// How many transactions the frame host's reads cost: no command goes out twice for values one
// operation has read already, and a failed read command is not sent again for its other variables.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>

#include "frame/host/testing/SimulatedSessionTest.h"

namespace qv {
namespace {

class TransactionCount : public testing::SimulatedSessionTest {
protected:
  // The transactions each command cost since the last call.
  std::map<int, std::uint64_t> Sent() {
    std::map<int, std::uint64_t> sent;
    for (int command = 0; command < 256; ++command) {
      const auto count = device->CommandCount(static_cast<std::uint16_t>(command));
      if (count != seen_[command]) sent[command] = count - seen_[command];
      seen_[command] = count;
    }
    return sent;
  }

private:
  std::map<int, std::uint64_t> seen_;
};

TEST_F(TransactionCount, OneReadPassSendsEachCommandOnce) {
  ConnectOrFail();
  Sent();
  {
    const auto operation = session->ReadOperation();
    readings->IdentityRows();
    readings->DynamicRows();
  }
  // Sensor 1 and sensor 2 each need their own 140; everything else goes out once.
  const std::map<int, std::uint64_t> expected = {{1, 1}, {2, 1}, {3, 1}, {12, 1}, {15, 1}, {16, 1}, {140, 2}};
  EXPECT_EQ(Sent(), expected);
}

TEST_F(TransactionCount, AFailedCommandIsNotSentAgainForItsOtherVariables) {
  device->InjectFault(SimFault::ShortReplyOn(50, 4).Always());
  ConnectOrFail();
  Sent();
  {
    const auto operation = session->ReadOperation();
    const auto rows = readings->DynamicRows();
    // Every dynamic variable names its device variable through command 50's codes.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(rows[i].failure) << rows[i].name;
    EXPECT_EQ(Sent()[50], 1u);
    readings->IdentityRows();
    EXPECT_EQ(Sent().count(50), 0u) << "the failure holds for the whole operation";
  }
  // The next operation asks the device again.
  readings->DynamicRows();
  EXPECT_EQ(Sent()[50], 1u);
}

// Each command whose reply items name the primary variable's device variable needs its code to
// be built: a failed command 50 is asked once for the one read, not once for each such command.
TEST_F(TransactionCount, OutsideAnOperationEachReadAsksAFailedCommandOnce) {
  device->InjectFault(SimFault::ShortReplyOn(50, 4).Always());
  ConnectOrFail();
  Sent();
  session->Read("primary_variable_code");
  EXPECT_EQ(Sent()[50], 1u);
  session->Read("secondary_variable_code");
  EXPECT_EQ(Sent()[50], 1u) << "a new read asks the device again";
}

}  // namespace
}  // namespace qv
