// Min/max tracking, burst configuration and the device-specific status through the kernel against
// the simulated transmitter: writes the kernel chooses a command for reach the device's state, and
// reads give that state back with its units and bit texts.

#include "frame/host/testing/SimulatedSessionTest.h"
#include "platform/automation/Variant.h"
#include "platform/fieldtypes/DDBitEnumValue.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {
namespace {

using BurstMinMaxStatusEndToEnd = testing::SimulatedSessionTest;

// The device is replaced before ConnectOrFail so that the session opens on a transmitter without
// process noise; otherwise the exact extremes checked at the end could not be relied on.
TEST_F(BurstMinMaxStatusEndToEnd, MinMaxTrackingRoundTrip) {
  device = std::make_shared<SimulatedQ480>([] {
    SimStartConfig start;
    start.process.noise = 0.0;
    return start;
  }());
  ConnectOrFail();
  session->Write({{"min_max_tracking_mode", Variant(std::uint8_t{1})}, {"tracked_device_variable_1", Variant(std::uint8_t{3})}});
  EXPECT_GE(device->CommandCount(201), 1u);
  EXPECT_EQ(device->State().configuration.minMaxTrackingMode, 1);
  // The variable names count from 1 and the device's slots from 0, so tracked_device_variable_1
  // lands in minMax[0].
  EXPECT_EQ(device->State().configuration.minMax[0].code, 3);

  // The order matters: 19.5 comes second and 27.25 last, so neither extreme is the first sample of
  // 24.0, and tracking that kept only the first or the latest value would fail. The samples go
  // straight to the device, not through the session.
  for (const double temperature : {24.0, 19.5, 27.25}) {
    device->State().process.sensor2 = temperature;
    device->Handle(2, {});  // a sample
  }
  EXPECT_FLOAT_EQ(static_cast<float>(session->Read("max_value_1")->Value().ToDouble()), 27.25f);
  EXPECT_FLOAT_EQ(static_cast<float>(session->Read("min_value_1")->Value().ToDouble()), 19.5f);
  EXPECT_GE(device->CommandCount(203), 1u);
  EXPECT_EQ(session->Read("min_max_units_1")->Value().ToLong(), 32);
  EXPECT_EQ(session->Read("tracked_device_variable_1")->Value().ToLong(), 3);
}

TEST_F(BurstMinMaxStatusEndToEnd, BurstContentAndModeRoundTrip) {
  ConnectOrFail();
  session->Write({{"burst_command_number", Variant(std::uint16_t{9})}});
  EXPECT_GE(device->CommandCount(108), 1u);
  EXPECT_EQ(device->State().configuration.burstMessages[0].command, 9);
  EXPECT_EQ(session->Read("burst_command_number")->Value().ToLong(), 9);
}

TEST_F(BurstMinMaxStatusEndToEnd, StatusBytesCarryTheBitsTheProcessImplies) {
  ConnectOrFail();
  // Setting the flag only changes the simulated process; a command is handled afterwards, before
  // the status is read.
  device->State().process.sensor1Failed = true;
  device->Handle(1, {});  // a sample
  const auto status = session->Read("device_specific_status_4");
  // Masking keeps the check to one bit, so other status bits may be set as well.
  EXPECT_EQ(status->Value().ToLong() & 0x01, 0x01);
  // The description is compared in its raw form, with the |en| language prefix still on it.
  EXPECT_EQ(status->TypeInfo()->BitEnumValue(0x01)->Description(), "|en|Sensor 1 Open");
  EXPECT_EQ(session->Read("device_specific_status_3")->Value().ToLong() & 0x08, 0x08);
  EXPECT_EQ(session->Read("logged_status_4")->Value().ToLong() & 0x01, 0x01);
}

}  // namespace
}  // namespace qv
