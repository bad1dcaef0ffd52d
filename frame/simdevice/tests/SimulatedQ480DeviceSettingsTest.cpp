// The device settings of the simulated transmitter: A/D filter, meter, alarm and saturation
// levels (which the loop current follows), non-PV alarm suspension and special sensor
// coefficients, written and read back, and their refusals.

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

// Packs four levels in the byte order that commands 155 and 189 use, which differs from the order
// of the refusal codes: 10 is for the high alarm, 11 for the high saturation, 12 for the low
// alarm, 13 for the low saturation. The coefficient test below reuses it just to get four floats
// in a row.
Bytes Levels(float highAlarm, float lowAlarm, float highSaturation, float lowSaturation) {
  return Cat(Cat(FloatBytes(highAlarm), FloatBytes(lowAlarm)), Cat(FloatBytes(highSaturation), FloatBytes(lowSaturation)));
}

TEST(SimulatedQ480Settings, RefusedWritesChangeNothing) {
  struct Case {
    const char* what;
    std::uint8_t command;
    Bytes request;
    // Codes written as plain numbers depend on the command: 13 refuses a meter option or bar graph
    // on 153, a mode on 198 and the low saturation on 155.
    std::uint8_t code;
  };
  // Level cases keep the other three values acceptable, so the code must point at the one that is
  // wrong. With the high alarm at 21.0, a high saturation of 20.95 leaves 0.05 mA where 0.1 is
  // needed, hence 11.
  const Case cases[] = {
      {"filter 2", 151, {2}, HartResponseCode::InvalidSelection},
      {"meter option 4", 153, {4, 0, 0}, 13},
      {"five decimals", 153, {2, 5, 0}, 11},
      {"bar graph 2", 153, {2, 0, 2}, 13},
      {"suspension 1", 161, {1}, HartResponseCode::InvalidSelection},
      {"hold-off 2", 177, {2}, HartResponseCode::InvalidSelection},
      {"calibrator 2", 181, {2}, HartResponseCode::InvalidSelection},
      {"output response 2", 187, {2}, HartResponseCode::InvalidSelection},
      {"threshold 101 %", 188, Cat(FloatBytes(101.0f), {1}), 3},
      {"threshold -1 %", 188, Cat(FloatBytes(-1.0f), {1}), 4},
      {"drift in mA", 198, Cat({39, 2}, Cat(FloatBytes(1.0f), FloatBytes(1.0f))), 12},
      {"drift mode 3", 198, Cat({32, 3}, Cat(FloatBytes(1.0f), FloatBytes(1.0f))), 13},
      {"drift limit 2000", 198, Cat({32, 2}, Cat(FloatBytes(2000.0f), FloatBytes(1.0f))), 3},
      {"drift damping -1", 198, Cat({32, 2}, Cat(FloatBytes(1.0f), FloatBytes(-1.0f))), 4},
      {"high alarm 24 mA", 155, Levels(24.0f, 3.6f, 20.5f, 3.8f), 10},
      {"high saturation 22 mA", 155, Levels(21.75f, 3.6f, 22.0f, 3.8f), 11},
      {"low alarm 3 mA", 155, Levels(21.75f, 3.0f, 20.5f, 3.8f), 12},
      {"low saturation under the low alarm", 155, Levels(21.75f, 3.6f, 20.5f, 3.5f), 13},
      {"high saturation 0.05 mA under the high alarm", 155, Levels(21.0f, 3.6f, 20.95f, 3.8f), 11},
      {"high saturation 20.2 mA", 155, Levels(21.75f, 3.6f, 20.2f, 3.8f), 11},
      {"low saturation 0.05 mA over the low alarm", 155, Levels(21.75f, 3.7f, 20.5f, 3.75f), 13},
      {"levels with 15 bytes", 155, Bytes(15, 0), HartResponseCode::TooFewDataBytes},
      {"R0 of 5 ohms", 175, Cat({0}, Levels(5.0f, 0.0f, 0.0f, 0.0f)), 10},
  };
  for (const Case& c : cases) {
    // A new device for each case starts the change counter at 0, so a count left by one case
    // cannot hide or fake a change in the next.
    SimulatedQ480 device;
    EXPECT_EQ(device.Handle(c.command, c.request).responseCode, c.code) << c.what;
    EXPECT_EQ(device.State().configuration.configChangeCounter, 0) << c.what;
  }
}

// One device runs through all the steps, so their order matters: settings and process values
// changed early still hold further down.
TEST(SimulatedQ480Settings, WritesReadBack) {
  SimulatedQ480 device;
  EXPECT_EQ(device.Handle(151, {1}).data, (Bytes{1}));
  EXPECT_EQ(device.Handle(150, {}).data, (Bytes{1}));
  EXPECT_EQ(device.Handle(153, {12, 2, 1}).data, (Bytes{12, 2, 1}));
  EXPECT_EQ(device.Handle(152, {}).data, (Bytes{12, 2, 1}));
  EXPECT_EQ(device.Handle(161, {2}).data, (Bytes{2}));
  EXPECT_EQ(device.Handle(160, {}).data, (Bytes{2}));
  EXPECT_EQ(device.Handle(177, {1}).data, (Bytes{1}));
  EXPECT_EQ(device.Handle(176, {}).data, (Bytes{1}));
  EXPECT_EQ(device.Handle(181, {1}).data, (Bytes{1}));
  EXPECT_EQ(device.Handle(180, {}).data, (Bytes{1}));
  EXPECT_EQ(device.Handle(187, {1}).data, (Bytes{1}));
  // The write reply holds the threshold alone, without the byte that followed it in the request;
  // the read puts a byte in front of the same value.
  EXPECT_EQ(device.Handle(188, Cat(FloatBytes(2.5f), {1})).data, FloatBytes(2.5f));
  EXPECT_EQ(device.Handle(186, {1}).data, Cat({1}, FloatBytes(2.5f)));
  // Set directly in the state, with no zero among the five bytes, so that the clearing by command
  // 179 shows in each of them.
  device.State().configuration.loggedStatus = {1, 2, 3, 4, 5};
  EXPECT_EQ(device.Handle(178, {}).data, (Bytes{1, 2, 3, 4, 5}));
  EXPECT_EQ(device.Handle(179, {}).responseCode, 0);
  EXPECT_EQ(device.Handle(178, {}).data, Bytes(5, 0));

  // Drift alert: the damping is rounded to whole seconds with a warning; warning or alarm needs
  // both sensors.
  const HartReply drift = device.Handle(198, Cat({33, 1}, Cat(FloatBytes(3.0f), FloatBytes(4.4f))));
  // Code 8 is not zero, yet the write is carried out: 4.4 comes back as 4.0 here and again in the
  // read below.
  EXPECT_EQ(drift.responseCode, 8);
  EXPECT_EQ(drift.data, Cat({33, 1}, Cat(FloatBytes(3.0f), FloatBytes(4.0f))));
  // The read names unit 32, but the reply keeps the 33 of the write and an unconverted 3.0.
  EXPECT_EQ(device.Handle(196, {32}).data, Cat({33, 1, 0}, Cat(FloatBytes(3.0f), FloatBytes(4.0f))));
  // With this type the second sensor no longer counts, so mode 0 is refused with code 10.
  device.State().configuration.sensors[1].type = 250;
  EXPECT_EQ(device.Handle(198, Cat({32, 0}, Cat(FloatBytes(3.0f), FloatBytes(4.0f)))).responseCode, 10);

  // The intermediate levels of a write in two steps, and margins of exactly 0.1 mA.
  for (const Bytes& accepted : {Levels(21.75f, 3.75f, 20.1f, 3.9f), Levels(21.0f, 3.6f, 20.9f, 3.7f)}) {
    // In the second set 21.0 - 20.9 and 3.7 - 3.6 both sit right on the limit. These decimals have
    // no exact float value, so a margin check that ignores rounding could refuse them.
    EXPECT_EQ(device.Handle(155, accepted).responseCode, HartResponseCode::Success);
  }
  // The loop current follows the new levels: saturation above the range, alarm on a failure.
  const Bytes levels = Levels(22.5f, 3.55f, 20.8f, 3.85f);
  EXPECT_EQ(device.Handle(155, levels).data, levels);
  EXPECT_EQ(device.Handle(189, {}).data, levels);
  device.State().process.sensor1 = 500.0;
  device.State().process.noise = 0.0;
  // 500 is far above the range, so the current stops at the new high saturation level.
  EXPECT_FLOAT_EQ(F(device.Handle(2, {}).data, 0), 20.8f);
  device.State().process.sensor1Failed = true;
  // The sensor value is still 500, so this also shows that a failure takes precedence over
  // saturation.
  EXPECT_FLOAT_EQ(F(device.Handle(2, {}).data, 0), 22.5f);

  const Bytes coefficients = Cat({1}, Cat(Cat(FloatBytes(500.0f), FloatBytes(3.9e-3f)),
                                         Cat(FloatBytes(-5.8e-7f), FloatBytes(-4.2e-12f))));
  EXPECT_EQ(device.Handle(175, coefficients).data, coefficients);
  EXPECT_EQ(device.Handle(174, {1}).data, coefficients);
  // Sensor indexes start at 0, so the write above went to sensor 2. Offset 1 skips the index byte
  // at the head of the reply and reads R0.
  EXPECT_FLOAT_EQ(F(device.Handle(174, {0}).data, 1), 100.0f) << "sensor 1 keeps its own";
}

}  // namespace
}  // namespace qv
