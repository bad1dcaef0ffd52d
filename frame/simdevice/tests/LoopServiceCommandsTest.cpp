// The service commands of the simulated transmitter: fixed current mode, trims, lock, squawk,
// reset, calibrator mode and alarm levels; unknown commands.

#include <gtest/gtest.h>

#include "frame/simdevice/SimulatedQ480.h"
#include "frame/simdevice/tests/SimTestSupport.h"

namespace qv {
namespace {

using simtest::Bytes;
using simtest::F;

// Builds the data of commands 40, 45 and 46: one milliampere value as a four-byte float, high byte
// first.
Bytes Current(float value) {
  Bytes out;
  simtest::PutFloat(out, value);
  return out;
}

TEST(LoopServiceCommandsTest, FixedCurrentModeAndItsExit) {
  SimulatedQ480 device;
  const struct {
    float request;
    std::uint8_t code;
  } cases[] = {{30.0f, 3}, {1.0f, 4}, {12.0f, 0}};
  // The 12 mA row stands last because the checks below read the state it leaves. Of the two
  // refused values, 30 mA is too high (code 3) and 1 mA too low (code 4).
  for (const auto& c : cases) EXPECT_EQ(device.Handle(40, Current(c.request)).responseCode, c.code) << c.request;
  auto reply = device.Handle(1, {});
  EXPECT_NE(reply.deviceStatus & 0x08, 0) << "loop current fixed";
  EXPECT_FLOAT_EQ(F(device.Handle(2, {}).data, 0), 12.0f);
  // A request of 0 mA is accepted as the way out of fixed current mode, although 1 mA is refused
  // as too low. The stored value then becomes empty rather than zero.
  reply = device.Handle(40, Current(0.0f));
  EXPECT_EQ(reply.responseCode, 0);
  EXPECT_FALSE(device.State().configuration.fixedLoopCurrent.has_value());
  EXPECT_EQ(device.Handle(40, {}).responseCode, 5);
}

TEST(LoopServiceCommandsTest, TrimsNeedTheirFixedLevelAndAReadingNearIt) {
  SimulatedQ480 device;
  // No current is fixed yet, so the zero trim is refused with code 9 before its value matters.
  EXPECT_EQ(device.Handle(45, Current(4.0f)).responseCode, 9);
  device.Handle(40, Current(4.0f));
  EXPECT_EQ(device.Handle(45, Current(6.0f)).responseCode, 3);
  EXPECT_EQ(device.Handle(45, Current(2.0f)).responseCode, 4);
  // The trim stores the level minus the measured value: 4.0 - 4.1 gives -0.1. The refused values
  // 6.0 and 2.0 lie too far from 4 mA on either side.
  EXPECT_EQ(device.Handle(45, Current(4.1f)).responseCode, 0);
  EXPECT_NEAR(device.State().configuration.service.zeroTrim, -0.1f, 1e-5);
  // The loop is still fixed at 4 mA here, and the gain trim needs 20 mA.
  EXPECT_EQ(device.Handle(46, Current(20.0f)).responseCode, 9);
  device.Handle(40, Current(20.0f));
  EXPECT_EQ(device.Handle(46, Current(19.95f)).responseCode, 0);
  // By the same rule as the zero trim, 20.0 - 19.95 gives 0.05.
  EXPECT_NEAR(device.State().configuration.service.gainTrim, 0.05f, 1e-5);
}

TEST(LoopServiceCommandsTest, LockSquawkResetAndReads) {
  SimulatedQ480 device;
  EXPECT_EQ(device.Handle(76, {}).data, Bytes{0});
  // The lock code written by command 71 is not the byte command 76 reads back: 3 reads as 1, and 2
  // reads as 3. Code 4 is refused with code 10.
  EXPECT_EQ(device.Handle(71, Bytes{3}).responseCode, 0);
  EXPECT_EQ(device.Handle(76, {}).data, Bytes{1});
  EXPECT_EQ(device.Handle(71, Bytes{2}).responseCode, 0);
  EXPECT_EQ(device.Handle(76, {}).data, Bytes{3});
  EXPECT_EQ(device.Handle(71, Bytes{4}).responseCode, 10);
  EXPECT_EQ(device.Handle(72, {}).responseCode, 0);
  device.State().configuration.service.squawkFails = true;
  EXPECT_EQ(device.Handle(72, {}).responseCode, 9);
  // The count stays at the one squawk that succeeded; the failed one adds nothing.
  EXPECT_EQ(device.State().configuration.service.squawks, 1u);
  // A current is fixed first so that the reset by command 42 has something to clear.
  device.Handle(40, Current(12.0f));
  EXPECT_EQ(device.Handle(42, {}).responseCode, 0);
  EXPECT_FALSE(device.State().configuration.fixedLoopCurrent.has_value());
  EXPECT_EQ(device.Handle(180, {}).data, Bytes{0});
  const auto levels = device.Handle(189, {}).data;
  ASSERT_EQ(levels.size(), 16u);
  EXPECT_FLOAT_EQ(F(levels, 0), 21.75f);
  EXPECT_FLOAT_EQ(F(levels, 4), 3.75f);
  EXPECT_EQ(device.Handle(123, {}).responseCode, 64);
}

}  // namespace
}  // namespace qv
