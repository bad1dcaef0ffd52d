// Sensor inputs measuring ohms or millivolts: the units each command takes for them, and the values
// reported in those units.

#include <gtest/gtest.h>

#include <tuple>

#include "frame/simdevice/SimulatedQ480.h"
#include "frame/simdevice/tests/SimTestSupport.h"
#include "platform/hart/HartCodes.h"

namespace qv {
namespace {

using simtest::Bytes;
using simtest::Cat;
using simtest::F;

constexpr std::uint8_t kMillivolts = 36;
constexpr std::uint8_t kOhms = 37;
constexpr std::uint8_t kOhmInput = 0;
constexpr std::uint8_t kPt100 = 1;
constexpr std::uint8_t kMillivoltInput = 128;
constexpr std::uint8_t kTypeK = 132;

TEST(SimulatedQ480SensorUnits, EachCommandTakesTheUnitsOfTheSensorType) {
  struct Case {
    std::uint8_t type;  // of sensor 1, the PV; sensor 2 not used
    std::uint8_t units;
    bool taken;
  } cases[] = {
      {kOhmInput, kOhms, true},        {kOhmInput, HartUnit::DegC, false},
      {kOhmInput, kMillivolts, false}, {kMillivoltInput, kMillivolts, true},
      {kMillivoltInput, kOhms, false}, {kPt100, kOhms, true},
      {kPt100, HartUnit::DegF, true},  {kPt100, kMillivolts, false},
      {kTypeK, kMillivolts, true},     {kTypeK, HartUnit::Kelvin, true},
      {kTypeK, kOhms, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << int{c.type} << ", units " << int{c.units});
    SimulatedQ480 device;
    auto& config = device.State().configuration;
    config.sensors[0].type = c.type;
    config.sensors[1].type = 250;
    config.sensors[0].calibrationMode = 1;
    const auto answer = [&](std::uint8_t command, const Bytes& request) {
      return device.Handle(command, request).responseCode;
    };
    const auto expect = [&](std::uint8_t command, const Bytes& request, std::uint8_t refusal) {
      EXPECT_EQ(answer(command, request), c.taken ? 0 : refusal) << "command " << int{command};
    };
    expect(142, {0, c.units}, 12);
    const float reading = static_cast<float>(SimDeviceState::ToUnits(device.State().Sensor1(), c.units));
    expect(143, Cat({0, c.units}, simtest::FloatBytes(reading)), 12);
    expect(144, Cat({0, c.units}, simtest::FloatBytes(reading)), 12);
    expect(53, {2, c.units}, 12);
    expect(44, {c.units}, HartResponseCode::InvalidSelection);
    EXPECT_EQ(answer(53, {1, c.units}), SimDeviceState::IsTemperatureUnit(c.units) ? 0 : 12) << "terminal";
  }
}

TEST(SimulatedQ480SensorUnits, ValuesInOhmsAndMillivoltsFollowTheTemperature) {
  SimulatedQ480 device;
  auto& state = device.State();
  state.process.noise = 0.0;
  state.process.driftAmplitude = 0.0;
  state.configuration.sensors[1].type = 250;
  // A new type of its own units brings them to the sensor's variable and its trim.
  for (const auto& [type, units, at21_5] :
       {std::tuple{kOhmInput, kOhms, 100.0 + 21.5 * 0.385}, std::tuple{kMillivoltInput, kMillivolts, 21.5 * 0.041}}) {
    SCOPED_TRACE(int{type});
    EXPECT_EQ(device.Handle(141, {0, type, 3}).responseCode, 8);
    EXPECT_EQ(state.configuration.sensors[0].trimUnits, units);
    const Bytes reply = device.Handle(33, {2, 1}).data;
    EXPECT_EQ(reply[1], units);
    EXPECT_NEAR(F(reply, 2), at21_5, 1e-4);
    EXPECT_EQ(reply[7], HartUnit::DegC) << "the terminal stays a temperature";
  }
  EXPECT_NEAR(SimDeviceState::FromUnits(SimDeviceState::ToUnits(37.0, kOhms), kOhms), 37.0, 1e-9);
  EXPECT_NEAR(SimDeviceState::FromUnits(SimDeviceState::ToUnits(-12.0, kMillivolts), kMillivolts), -12.0, 1e-9);
}

TEST(SimulatedQ480SensorUnits, EachSensorReportsItsOwnUnitsBesideThePrimaryVariable) {
  // Sensor 1 (PV, a Pt100 in degC) stays as it is; sensor 2 (the SV) changes its type.
  struct Case {
    std::uint8_t sensor2Type;
    std::uint8_t sensor2Units;
  } cases[] = {{kOhmInput, kOhms}, {kMillivoltInput, kMillivolts}, {kTypeK, HartUnit::DegC}, {kPt100, HartUnit::DegC}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int{c.sensor2Type});
    SimulatedQ480 device;
    ASSERT_EQ(device.State().configuration.dynamicVariableCodes[1], 3);
    const auto changed = device.Handle(141, {1, c.sensor2Type, 3}).responseCode;
    EXPECT_TRUE(changed == 0 || changed == 8) << int{changed};
    EXPECT_EQ(device.State().configuration.units, HartUnit::DegC) << "the PV keeps the device's units";
    const Bytes reply = device.Handle(3, {}).data;
    EXPECT_EQ(reply[4], HartUnit::DegC) << "PV";
    EXPECT_EQ(reply[9], c.sensor2Units) << "SV, sensor 2";
    // The PV's units set again leave sensor 2 in its own.
    EXPECT_EQ(device.Handle(44, {HartUnit::DegC}).responseCode, 0);
    EXPECT_EQ(device.Handle(3, {}).data[9], c.sensor2Units);
  }
}

// The range is held and written in the PV's units, an ohm or millivolt input's own among them: the
// range command 15 reports is taken back by command 35, whichever way the PV came to the input.
TEST(SimulatedQ480SensorUnits, TheRangeIsWrittenBackInThePvsOwnUnits) {
  struct Case {
    const char* how;
    std::uint8_t sensor;  // 0 or 1, the input of the new type
    std::uint8_t type;
    std::uint8_t units;
    bool mapFirst;  // the PV moved to sensor 2 before its type changed (else after)
  } cases[] = {
      {"sensor 1 an ohm input", 0, kOhmInput, kOhms, false},
      {"sensor 1 a millivolt input", 0, kMillivoltInput, kMillivolts, false},
      {"PV to sensor 2, then an ohm input", 1, kOhmInput, kOhms, true},
      {"sensor 2 an ohm input, then the PV to it", 1, kOhmInput, kOhms, false},
      {"sensor 2 a millivolt input, then the PV to it", 1, kMillivoltInput, kMillivolts, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    SimulatedQ480 device;
    const auto mapPv = [&] {
      if (c.sensor == 1) {
        EXPECT_EQ(device.Handle(51, {3, 2, 1, 0}).responseCode, 0);
      }
    };
    if (c.mapFirst) mapPv();
    const auto changed = device.Handle(141, {c.sensor, c.type, 3}).responseCode;
    EXPECT_TRUE(changed == 0 || changed == 8) << int{changed};
    if (!c.mapFirst) mapPv();
    const Bytes range = device.Handle(15, {}).data;
    EXPECT_EQ(range[2], c.units) << "the PV's units";
    EXPECT_EQ(device.Handle(3, {}).data[4], c.units) << "the PV reports in them";
    // What command 15 gave, written back as a download does.
    const Bytes request(range.begin() + 2, range.begin() + 11);
    EXPECT_EQ(device.Handle(35, request).responseCode, 0);
    EXPECT_EQ(device.Handle(15, {}).data, range);
    // A temperature unit the input cannot measure in stays refused.
    EXPECT_EQ(
        device.Handle(35, Cat({HartUnit::DegC}, Cat(simtest::FloatBytes(100), simtest::FloatBytes(0)))).responseCode,
        18);
  }
}

// A PV of both inputs (difference, average, first good) in units both take, whichever write made
// it: the mapping or a sensor type that would leave none is refused and changes nothing; one that
// leaves some brings the units held when taken, else the first of degC, ohms and millivolts taken.
// The device then never holds units its own command 44 refuses.
TEST(SimulatedQ480SensorUnits, APvOfBothInputsIsOnlyEverInUnitsBothTake) {
  const std::uint8_t types[] = {kPt100, kTypeK, kOhmInput, kMillivoltInput};
  const auto unitsBothTake = [](std::uint8_t a, std::uint8_t b, std::uint8_t held) -> int {
    for (const std::uint8_t units : {held, HartUnit::DegC, kOhms, kMillivolts}) {
      if (SimDeviceState::SensorTypeTakesUnits(a, units) && SimDeviceState::SensorTypeTakesUnits(b, units))
        return units;
    }
    return -1;
  };
  const auto holdsUnitsItTakes = [](SimulatedQ480& device) {
    const std::uint8_t units = device.State().configuration.units;
    EXPECT_EQ(device.Handle(44, {units}).responseCode, 0) << "units " << int{units};
  };
  for (const std::uint8_t pv : {std::uint8_t{0}, std::uint8_t{4}, std::uint8_t{5}}) {
    for (const std::uint8_t first : types) {
      for (const std::uint8_t second : types) {
        SCOPED_TRACE(testing::Message() << "PV " << int{pv} << ", types " << int{first} << " and " << int{second});
        // The mapping, onto two inputs already set (the PV on sensor 1, in its units).
        SimulatedQ480 mapped;
        auto& config = mapped.State().configuration;
        mapped.Handle(141, {0, first, 3});
        mapped.Handle(141, {1, second, 3});
        const std::uint8_t held = config.units;
        const auto counter = config.configChangeCounter;
        const int expected = unitsBothTake(first, second, held);
        const auto mapping = mapped.Handle(51, {pv, 2, 1, 3}).responseCode;
        if (expected < 0) {
          EXPECT_EQ(mapping, HartResponseCode::InvalidSelection);
          EXPECT_EQ(config.dynamicVariableCodes[0], 2);
          EXPECT_EQ(config.configChangeCounter, counter);
        } else {
          EXPECT_EQ(mapping, 0);
          EXPECT_EQ(config.units, expected);
        }
        holdsUnitsItTakes(mapped);
        // A sensor type changed under a PV of two inputs of the first type.
        SimulatedQ480 typed;
        auto& typedConfig = typed.State().configuration;
        typed.Handle(141, {0, first, 3});
        typed.Handle(141, {1, first, 3});
        ASSERT_EQ(typed.Handle(51, {pv, 2, 1, 3}).responseCode, 0);
        const std::uint8_t typedHeld = typedConfig.units;
        const auto before = typedConfig;
        const int brought = unitsBothTake(first, second, typedHeld);
        const auto change = typed.Handle(141, {1, second, 3}).responseCode;
        if (brought < 0) {
          EXPECT_EQ(change, 11);
          EXPECT_EQ(typedConfig.sensors[1].type, first);
          EXPECT_EQ(typedConfig.units, before.units);
          EXPECT_EQ(typedConfig.configChangeCounter, before.configChangeCounter);
        } else {
          EXPECT_EQ(change, first == second ? 0 : 8);
          EXPECT_EQ(typedConfig.units, brought);
        }
        holdsUnitsItTakes(typed);
      }
    }
  }
}

// The units a mix brings do not depend on the order of the writes that made it: from a difference
// of two Pt100 inputs in degC to a millivolt sensor 2 with the PV on sensor 1, by the one order the
// device takes, the PV keeps degC.
TEST(SimulatedQ480SensorUnits, TheUnitsAMixBringsDoNotDependOnTheOrderOfTheWrites) {
  SimulatedQ480 device;
  auto& config = device.State().configuration;
  ASSERT_EQ(device.Handle(51, {0, 2, 1, 3}).responseCode, 0);
  EXPECT_EQ(device.Handle(141, {1, kMillivoltInput, 3}).responseCode, 11) << "the difference would have no unit";
  ASSERT_EQ(device.Handle(51, {2, 3, 1, 0}).responseCode, 0);
  EXPECT_EQ(device.Handle(141, {1, kMillivoltInput, 3}).responseCode, 8);
  EXPECT_EQ(config.units, HartUnit::DegC);
  // Held units the new PV cannot take give way to the first it takes: ohms for an ohm input, then
  // degC once the PV is back on a resistance thermometer.
  ASSERT_EQ(device.Handle(141, {0, kOhmInput, 3}).responseCode, 8);
  EXPECT_EQ(config.units, kOhms);
  ASSERT_EQ(device.Handle(141, {0, kPt100, 3}).responseCode, 8);
  EXPECT_EQ(config.units, kOhms) << "a resistance thermometer takes ohms: they are kept";
  ASSERT_EQ(device.Handle(44, {HartUnit::DegF}).responseCode, 0);
  ASSERT_EQ(device.Handle(51, {3, 2, 1, 0}).responseCode, 0);
  EXPECT_EQ(config.units, kMillivolts) << "a millivolt input takes neither degF, degC nor ohms";
}

}  // namespace
}  // namespace qv
