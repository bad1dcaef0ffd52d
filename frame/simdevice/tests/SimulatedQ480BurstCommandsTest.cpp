// Communication statistics, the burst message configuration round trip (103-105, 107-109) with
// its refusals, and the read of all dynamic variables.

#include <gtest/gtest.h>

#include "platform/hart/HartCodes.h"
#include "frame/simdevice/SimulatedQ480.h"
#include "frame/simdevice/tests/SimTestSupport.h"

namespace qv {
namespace {

using simtest::Bytes;
using simtest::Cat;
using simtest::F;
using simtest::FloatBytes;
using simtest::U;

// Builds the nine data bytes of command 103: the message number and two 32-bit times, high byte
// first. The times count 1/32 ms, so 64000 is 2 s and 320000 is 10 s.
Bytes Period(std::uint8_t message, std::uint32_t period, std::uint32_t maxPeriod) {
  Bytes out{message};
  for (const std::uint32_t value : {period, maxPeriod})
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
  return out;
}

// Sets up burst message 1 through five separate write commands and reads all of it back with
// command 105. The first read shows the starting values, so the second proves that the writes made
// the difference.
TEST(SimulatedQ480Burst, ConfigurationRoundTrip) {
  SimulatedQ480 device;
  Bytes config = device.Handle(105, {1}).data;
  ASSERT_EQ(config.size(), 29u);
  EXPECT_EQ(config[0], 0);
  EXPECT_EQ(config[1], 31);
  EXPECT_EQ(config[10], 1);
  EXPECT_EQ(config[11], 3);
  EXPECT_EQ(U(config, 12, 2), 1u);

  // The message number is the last byte in commands 107, 108 and 109 but the first in 103 and 104.
  // The slots not used are filled with code 250.
  EXPECT_EQ(device.Handle(107, {2, 3, 250, 250, 250, 250, 250, 250, 1}).responseCode, 0);
  // The command to publish is a 16-bit number, 0 and 33 here, and comes back at offset 12 of the
  // configuration.
  EXPECT_EQ(device.Handle(108, {0, 33, 1}).data, (Bytes{0, 33, 1}));
  EXPECT_EQ(device.Handle(103, Period(1, 64000, 320000)).data, Period(1, 64000, 320000));
  // Message 1, trigger mode 2 (rising), classification 64, units 32, then the level as a float.
  // These land at offsets 22 to 25 of the configuration.
  EXPECT_EQ(device.Handle(104, Cat({1, 2, 64, 32}, FloatBytes(50.0f))).responseCode, 0);
  EXPECT_EQ(device.Handle(109, {1, 1}).data, (Bytes{1, 1}));

  config = device.Handle(105, {1}).data;
  EXPECT_EQ(config[0], 1);
  EXPECT_EQ(config[2], 2);
  EXPECT_EQ(config[3], 3);
  EXPECT_EQ(U(config, 12, 2), 33u);
  EXPECT_EQ(U(config, 14, 4), 64000u);
  EXPECT_EQ(U(config, 18, 4), 320000u);
  EXPECT_EQ(config[22], 2);
  EXPECT_EQ(config[23], 64);
  EXPECT_EQ(config[24], 32);
  EXPECT_FLOAT_EQ(F(config, 25), 50.0f);
  // Message 0 still has its burst mode off, so the writes reached only the message they named.
  EXPECT_EQ(device.Handle(105, {0}).data[0], 0) << "message 0 is untouched";
  EXPECT_EQ(device.Handle(105, {}).data.size(), 29u) << "no number: message 0";
}

TEST(SimulatedQ480Burst, TriggerUnitsStartAsThePrimaryVariablesAndATriggerInThemIsTaken) {
  for (const std::uint8_t units : {std::uint8_t{32}, std::uint8_t{33}}) {
    SCOPED_TRACE(int{units});
    SimStartConfig start;
    start.configuration.units = units;
    // The units must be in the start configuration, because the trigger units are taken from the
    // primary variable when the device starts.
    SimulatedQ480 device(start);
    for (const std::uint8_t message : {0, 1, 2}) {
      const Bytes config = device.Handle(105, {message}).data;
      EXPECT_EQ(config[24], units) << "message " << int{message};
      // A rising trigger in the units read back, as a method sends it unchanged.
      EXPECT_EQ(device.Handle(104, Cat({message, 2, 64, config[24]}, FloatBytes(50.0f))).responseCode, 0);
    }
  }
}

// The rows differ from an acceptable request in one respect and run on a fresh device, so the code
// expected belongs to that respect alone. For example, units 39 are milliamperes, which do not fit
// the temperature classification 64.
TEST(SimulatedQ480Burst, RefusalsAndAdjustments) {
  struct Case {
    const char* what;
    std::uint8_t command;
    Bytes request;
    std::uint8_t code;
  };
  const Case cases[] = {
      {"period of message 3", 103, Period(3, 64000, 64000), 9},
      {"period with 8 bytes", 103, Bytes(8, 0), HartResponseCode::TooFewDataBytes},
      {"trigger mode 5", 104, Cat({0, 5, 0, 32}, FloatBytes(1.0f)), 13},
      {"trigger classification 65", 104, Cat({0, 1, 65, 32}, FloatBytes(1.0f)), 11},
      {"window trigger in mA", 104, Cat({0, 1, 64, 39}, FloatBytes(1.0f)), 12},
      {"read message 5", 105, {5}, 9},
      {"slot code 9", 107, {2, 9, 250, 250, 250, 250, 250, 250, 0}, HartResponseCode::InvalidSelection},
      {"slots of message 3", 107, {2, 3, 250, 250, 250, 250, 250, 250, 3}, 9},
      {"publish command 13", 108, {0, 13, 0}, HartResponseCode::InvalidSelection},
      {"burst mode 2", 109, {2, 0}, HartResponseCode::InvalidSelection},
  };
  for (const Case& c : cases) {
    SimulatedQ480 device;
    const HartReply reply = device.Handle(c.command, c.request);
    EXPECT_EQ(reply.responseCode, c.code) << c.what;
    // A refusal carries no data and leaves the change counter at 0. The adjustment below differs:
    // code 8 is a warning, and the reply carries the values really taken.
    EXPECT_TRUE(reply.data.empty()) << c.what;
    EXPECT_EQ(device.State().configuration.configChangeCounter, 0) << c.what;
  }
  SimulatedQ480 device;
  // Both times are below the minimum. The period 100 is raised to 16000, and the longest period,
  // 50, is raised with it so that it does not fall below the period.
  const HartReply adjusted = device.Handle(103, Period(0, 100, 50));
  EXPECT_EQ(adjusted.responseCode, 8);
  EXPECT_EQ(adjusted.data, Period(0, 16000, 16000)) << "the shortest period is 0.5 s";
}

TEST(SimulatedQ480Burst, StatisticsAndAllDynamicVariables) {
  SimulatedQ480 device;
  // The fault swallows one request and is then used up: the first command 0 gets no answer, the
  // second does. Together with command 95 itself that makes three requests received and one reply
  // sent before this one.
  device.InjectFault(SimFault::NoAnswerOn(kEveryCommand));
  device.Handle(0, {});
  device.Handle(0, {});
  const Bytes statistics = device.Handle(95, {}).data;
  ASSERT_EQ(statistics.size(), 6u);
  EXPECT_EQ(U(statistics, 0, 2), 3u) << "requests received";
  EXPECT_EQ(U(statistics, 2, 2), 1u) << "replies sent before this one";
  EXPECT_EQ(U(statistics, 4, 2), 0u);

  const Bytes all = device.Handle(110, {}).data;
  // Four variables of five bytes, a units code and a float, so the second value starts at offset
  // 6. The tolerance leaves room for the noise of the simulated process.
  ASSERT_EQ(all.size(), 20u);
  EXPECT_EQ(all[0], HartUnit::DegC);
  EXPECT_NEAR(F(all, 1), 21.5f, 0.1f);
  EXPECT_NEAR(F(all, 6), 22.0f, 0.1f);
}

}  // namespace
}  // namespace qv
