// Min/max tracking of the simulated transmitter: configuration round trip and refusals, values
// that follow the samples while tracking is on, and clearing.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/hart/HartCodes.h"
#include "frame/simdevice/SimulatedQ480.h"
#include "frame/simdevice/tests/SimTestSupport.h"

namespace qv {
namespace {

using simtest::Bytes;
using simtest::F;

// Each refusal runs against a new device, so an untouched change counter proves that the refused
// request stored nothing. The tracking run uses one device throughout: command 201 sets what a
// parameter tracks, samples move its extremes, command 203 reads them and command 204 clears them.
// The order of those steps matters, since each reading builds on the samples before it.
TEST(SimulatedQ480MinMax, ConfigurationRefusals) {
  const std::pair<Bytes, std::uint8_t> cases[] = {
      {{0, 1, 2}, 9}, {{5, 1, 2}, 9}, {{1, 2, 2}, 13}, {{1, 1, 6}, 17}, {{1, 1}, HartResponseCode::TooFewDataBytes}};
  for (const auto& [request, code] : cases) {
    SimulatedQ480 device;
    EXPECT_EQ(device.Handle(201, request).responseCode, code) << int(request[0]);
    EXPECT_EQ(device.State().configuration.configChangeCounter, 0);
  }
  SimulatedQ480 device;
  EXPECT_EQ(device.Handle(202, {7}).responseCode, 9);
  EXPECT_EQ(device.Handle(203, {0}).responseCode, 9);
  EXPECT_EQ(device.Handle(204, {9}).responseCode, 9);
  EXPECT_EQ(device.Handle(201, {3, 1, 250}).data, (Bytes{3, 1, 250})) << "a parameter may track nothing";
}

TEST(SimulatedQ480MinMax, TrackedValuesFollowTheSamplesUntilCleared) {
  SimStartConfig start;
  // Noise would shift every sample, and the exact comparisons with 18, 30 and 22 below would fail.
  start.process.noise = 0.0;
  SimulatedQ480 device(start);
  Bytes values = device.Handle(203, {2}).data;
  ASSERT_EQ(values.size(), 22u);
  EXPECT_TRUE(std::isnan(F(values, 2))) << "nothing recorded while tracking is off";

  EXPECT_EQ(device.Handle(201, {2, 1, 3}).data, (Bytes{2, 1, 3}));
  EXPECT_EQ(device.Handle(202, {2}).data, (Bytes{2, 1, 3}));
  EXPECT_EQ(device.Handle(202, {1}).data, (Bytes{1, 1, 2})) << "one mode for all parameters";
  // The extremes sit in the middle of the run, so keeping only the first or the last sample would
  // fail. The last value, 22.0, stays applied and is what command 203 records after the clearing.
  for (const double temperature : {25.0, 18.0, 30.0, 22.0}) {
    device.State().process.sensor2 = temperature;
    device.Handle(1, {});
  }
  values = device.Handle(203, {2}).data;
  EXPECT_EQ(values[0], 2);
  EXPECT_EQ(values[1], HartUnit::DegC);
  EXPECT_FLOAT_EQ(F(values, 2), 18.0f);
  EXPECT_FLOAT_EQ(F(values, 6), 30.0f);
  EXPECT_EQ(Bytes(values.begin() + 10, values.end()), Bytes(12, 0));

  EXPECT_EQ(device.Handle(204, {2}).data, (Bytes{2}));
  values = device.Handle(203, {2}).data;
  EXPECT_FLOAT_EQ(F(values, 2), 22.0f) << "cleared, then the reading of this command";
  EXPECT_FLOAT_EQ(F(values, 6), 22.0f);
}

}  // namespace
}  // namespace qv
