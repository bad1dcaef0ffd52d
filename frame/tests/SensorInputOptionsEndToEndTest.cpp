// What the simulated transmitter's sensor inputs offer online: the thermocouple degradation
// variables of its device options, and the units of ohm and millivolt inputs.

#include <algorithm>
#include <utility>

#include "frame/tests/MethodCaseFixture.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDEnumValueList.h"
#include "platform/fieldtypes/DDTypeInfo.h"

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

// A sensor that measures ohms or millivolts reports its value in them, and the unit is one its
// enumeration names.
TEST_F(SensorInputOptions, OhmAndMillivoltInputsReportTheirOwnUnits) {
  for (const auto& [type, units] : {std::pair<std::uint8_t, int>{0, 37}, std::pair<std::uint8_t, int>{128, 36}}) {
    SCOPED_TRACE(int{type});
    NewCase();
    auto& config = device->State().configuration;
    config.sensors[1].type = 250;
    Start("");
    session->Write({{"sensor_1_type", Variant(static_cast<std::int16_t>(type))}});
    ASSERT_EQ(config.sensors[0].type, type) << "written with command 141";
    const auto unit = session->Read("sensor1_digital_units");
    ASSERT_TRUE(unit);
    EXPECT_EQ(unit->Value().ToLong(), units);
    const auto entries = unit->TypeInfo()->EnumValues();
    EXPECT_TRUE(std::any_of(entries->begin(), entries->end(), [&](const auto& e) { return e->Value() == units; }));
  }
}

}  // namespace qv
