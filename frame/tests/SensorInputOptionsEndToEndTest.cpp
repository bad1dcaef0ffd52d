// What the simulated transmitter's sensor inputs offer online: the thermocouple degradation
// variables of its device options.

#include "frame/tests/MethodCaseFixture.h"

namespace qv {

using SensorInputOptions = MethodCaseEndToEnd;

TEST_F(SensorInputOptions, DegradationVariablesValidForAThermocoupleWithTheOption) {
  struct Case {
    const char* name;
    std::uint8_t type;
    bool option;
    bool valid;
  } cases[] = {
      {"thermocouple with the option", 132, true, true},
      {"thermocouple without it", 132, false, false},
      {"resistance thermometer", 1, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewCase();
    auto& config = device->State().configuration;
    config.sensors[0].type = c.type;
    if (!c.option) config.deviceOptions &= static_cast<std::uint8_t>(~0x02);
    Start("");
    ASSERT_TRUE(session->Read("device_options"));
    ASSERT_TRUE(session->Read("sensor_1_type"));
    for (const char* name : {"sensor_1_tc_degra_mode", "sensor_1_tc_degra_thresh", "sensor_1_tc_resistance"}) {
      const auto variable = session->Read(name);
      ASSERT_TRUE(variable) << name;
      EXPECT_EQ(variable->Validity(), c.valid) << name;
    }
  }
}

}  // namespace qv
