// The common-practice commands through the kernel against the simulated transmitter: writes the
// kernel chooses a write command for, read back from the device's state and through the kernel,
// and reads of variables only a common-practice command carries.

#include "frame/host/testing/SimulatedSessionTest.h"
#include "frame/host/testing/LastResult.h"
#include "interfaces/dd/CommResult.h"
#include "platform/automation/Variant.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {
namespace {

using CommonPracticeEndToEnd = testing::SimulatedSessionTest;

TEST_F(CommonPracticeEndToEnd, WritesThePvDampingAndRangeThroughTheKernel) {
  ConnectOrFail();
  session->Write({{"sensor1_damping_value", Variant(2.5f)}});
  EXPECT_EQ(testing::LastResult(*session), kCommSuccess);
  EXPECT_FLOAT_EQ(device->State().configuration.damping[2], 2.5f);
  EXPECT_EQ(device->CommandCount(34) + device->CommandCount(55), 1u);
  EXPECT_DOUBLE_EQ(session->Read("sensor1_damping_value")->Value().ToDouble(), 2.5);

  // The range command carries the PV's units as they were read.
  EXPECT_EQ(session->Read("sensor1_digital_units")->Value().ToLong(), 32);
  session->Write({{"upperRange_value", Variant(150.0f)}});
  EXPECT_EQ(device->CommandCount(35), 1u);
  EXPECT_FLOAT_EQ(device->State().configuration.upperRangeValue, 150.0f);
  EXPECT_FLOAT_EQ(device->State().configuration.lowerRangeValue, 0.0f) << "the lower value travels unchanged";
  EXPECT_EQ(session->Read("upperRange_value")->Value().ToDouble(), 150.0);
}

TEST_F(CommonPracticeEndToEnd, WritesTheDampingOfAnotherDeviceVariable) {
  ConnectOrFail();
  session->Write({{"sensor2_damping_value", Variant(4.0f)}});
  EXPECT_EQ(device->CommandCount(55), 1u) << "sensor 2 is not the PV";
  EXPECT_FLOAT_EQ(device->State().configuration.damping[3], 4.0f);
  EXPECT_FLOAT_EQ(device->State().configuration.damping[2], 1.0f);
}

TEST_F(CommonPracticeEndToEnd, ReadsLockStateTrimPointsAndStatistics) {
  ConnectOrFail();
  device->State().configuration.lockCode = 2;
  EXPECT_EQ(session->Read("lock_device_status_code")->Value().ToLong(), 3);
  EXPECT_EQ(device->CommandCount(76), 1u);

  device->State().configuration.sensors[0].lowerTrimValue = 5.0f;
  EXPECT_DOUBLE_EQ(session->Read("sensor_1_lower_trim_point_value")->Value().ToDouble(), 5.0);
  EXPECT_GT(session->Read("STX_count")->Value().ToLong(), 0);
  EXPECT_EQ(device->CommandCount(95), 1u);
}

}  // namespace
}  // namespace qv
