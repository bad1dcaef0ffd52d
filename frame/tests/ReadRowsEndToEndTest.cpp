// What "dtmframe read" shows beside the values: which device variable each dynamic variable is,
// and the device status byte's set bits with their texts.

#include <gtest/gtest.h>

#include <string>

#include "frame/host/testing/SimulatedSessionTest.h"

namespace qv {
namespace {

class ReadRows : public testing::SimulatedSessionTest {};

TEST_F(ReadRows, DynamicVariablesNameTheirDeviceVariable) {
  ConnectOrFail();
  const auto rows = readings->DynamicRows();
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(rows[0].name, "PV  Sensor 1 Temp");
  EXPECT_EQ(rows[3].name, "QV  Differential Temp");
}

TEST_F(ReadRows, DeviceStatusShowsEachSetBitWithItsText) {
  ConnectOrFail();
  auto rows = readings->DeviceStatusRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].value, "no bit set");

  device->State().configuration.configurationChanged = true;
  device->State().configuration.coldStart = true;
  session->Read("message");  // any reply carries the status byte
  rows = readings->DeviceStatusRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].name, "Device status");
  EXPECT_EQ(rows[0].value, "Cold Start");
  EXPECT_EQ(rows[1].name, "");
  EXPECT_EQ(rows[1].value, "Configuration Changed");
}

}  // namespace
}  // namespace qv
