// The live process of the simulated transmitter: drift on its clock plus seeded noise, the same
// for one seed and clock, min/max time stamps, and the status bits the process implies, in the
// additional status and in the status log.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "frame/simdevice/SimulatedQ480.h"
#include "frame/simdevice/tests/SimTestSupport.h"

namespace qv {
namespace {

using simtest::Bytes;
using simtest::F;

// Runs the device on a clock the tests move by hand, so that drift, noise and time stamps can be
// repeated exactly. A sample is what carries the process into the device: it is taken directly or
// by command 1, and the sensor values, extremes, status bits and log are checked after it. The
// status tests change the process first, take a sample, then read the additional status and the
// log. Times are in milliseconds, and the drift repeats after this period.
constexpr std::uint64_t kPeriod = 600000;

// A device whose clock is the given variable.
struct ClockedDevice {
  explicit ClockedDevice(std::uint64_t seed, double noise = 0.02) {
    SimStartConfig start;
    start.seed = seed;
    start.process.noise = noise;
    device = std::make_unique<SimulatedQ480>(start);
    // The clock holds a pointer to this object, so a ClockedDevice must stay where it was built:
    // after a move the device would still read the old object's time.
    device->State().SetClock([this] { return now; });
  }
  // Sensor 1 as a sample at that time gives it.
  double Sensor1At(std::uint64_t time) {
    // The time has to be set before Sample runs, as the sample reads the clock; Sensor1 then
    // returns the value of that sample.
    now = time;
    device->State().Sample();
    return device->State().Sensor1();
  }
  std::uint64_t now = 0;
  std::unique_ptr<SimulatedQ480> device;
};

TEST(SimulatedQ480Process, OneSeedAndOneClockGiveOneRun) {
  const std::vector<std::uint64_t> times = {0, 1000, 60000, 150000, 300000, 599999};
  // a and b share a seed and are sampled at the same times in the same order, so their values must
  // be equal to the last bit; c differs in its seed alone.
  ClockedDevice a(11), b(11), c(12);
  for (const auto time : times) {
    SCOPED_TRACE(time);
    const double first = a.Sensor1At(time);
    EXPECT_EQ(first, b.Sensor1At(time));
    EXPECT_NE(first, c.Sensor1At(time));
  }
}

TEST(SimulatedQ480Process, DriftsSlowlyWithinItsAmplitudeAndReturnsAfterAPeriod) {
  ClockedDevice d(480, 0.0);
  const double base = d.device->State().process.sensor1;
  EXPECT_DOUBLE_EQ(d.Sensor1At(0), base) << "no drift at time 0";
  double furthest = 0.0;
  double previous = base;
  // 601 samples one second apart, both ends included. The first, at time 0, is compared with the
  // base itself.
  for (std::uint64_t t = 0; t <= kPeriod; t += 1000) {
    const double value = d.Sensor1At(t);
    furthest = std::max(furthest, std::fabs(value - base));
    EXPECT_LE(std::fabs(value - previous), 0.01) << "slow: at most 10 mdegC a second";
    previous = value;
  }
  EXPECT_GT(furthest, 0.1) << "it does move";
  EXPECT_LE(furthest, 2 * d.device->State().process.driftAmplitude + 1e-9);
  EXPECT_NEAR(d.Sensor1At(kPeriod), base, 1e-9);
  // The first time is 723456, one period after 123456. The two arguments may be evaluated in
  // either order, which does no harm because each call sets the clock itself.
  EXPECT_NEAR(d.Sensor1At(kPeriod + 123456), d.Sensor1At(123456), 1e-9);
}

TEST(SimulatedQ480Process, MinMaxKeepTheTimeOfTheirSample) {
  ClockedDevice d(480, 0.0);
  auto& device = *d.device;
  ASSERT_EQ(device.Handle(201, {1, 1, 2}).responseCode, 0);  // parameter 1 tracks sensor 1
  for (const auto& [time, temperature] : std::vector<std::pair<std::uint64_t, double>>{
           {1000, 25.0}, {2000, 18.0}, {3000, 30.0}, {4000, 22.0}}) {
    d.now = time;
    device.State().process.sensor1 = temperature;
    device.Handle(1, {});
  }
  // Parameters count from 1 in the commands and from 0 in the state, so parameter 1 is entry 0.
  const auto& tracking = device.State().configuration.minMax[0];
  // The drift still acts at these times, so the extremes are compared with a tolerance.
  EXPECT_NEAR(*tracking.minimum, 18.0, 0.01);
  EXPECT_EQ(tracking.minimumTime, 2000u);
  EXPECT_NEAR(*tracking.maximum, 30.0, 0.01);
  EXPECT_EQ(tracking.maximumTime, 3000u);
  ASSERT_EQ(device.Handle(204, {1}).responseCode, 0);
  // Read from the state and not through command 203, which would record a new reading at once.
  EXPECT_EQ(device.State().configuration.minMax[0].minimumTime, 0u);
  EXPECT_FALSE(device.State().configuration.minMax[0].maximum);
}

// The setter is a plain function pointer, so the lambdas in the table cannot capture anything. The
// bytes are those at offsets 2 to 4 of the reply to command 48.
struct StatusCase {
  const char* what;
  void (*set)(SimDeviceState&);
  std::uint8_t byte2, byte3, byte4;
};

TEST(SimulatedQ480Process, TheProcessImpliesItsStatusBits) {
  const StatusCase cases[] = {
      {"nothing wrong", [](SimDeviceState&) {}, 0, 0, 0},
      {"sensor 1 open", [](SimDeviceState& s) { s.process.sensor1Failed = true; }, 0, 0x08, 0x01},
      {"sensor 2 open", [](SimDeviceState& s) { s.process.sensor2Failed = true; }, 0, 0x08, 0x08},
      {"sensor 1 beyond its range", [](SimDeviceState& s) { s.process.sensor1 = 900.0; }, 0, 0, 0x04},
      {"sensor 2 below its range", [](SimDeviceState& s) { s.process.sensor2 = -250.0; }, 0, 0, 0x20},
      {"terminal too hot", [](SimDeviceState& s) { s.process.terminal = 90.0; }, 0, 0, 0x80},
      {"sensors drift apart",
       [](SimDeviceState& s) {
         // Mode 0 turns the drift alert on. The last case applies the same 6 degC difference with
         // the default mode and expects no bits.
         s.configuration.driftAlertMode = 0;
         s.process.sensor2 = s.process.sensor1 + 6.0;
       },
       0x02, 0x04, 0},
      {"drift alert disabled", [](SimDeviceState& s) { s.process.sensor2 = s.process.sensor1 + 6.0; }, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SimulatedQ480 device;
    c.set(device.State());
    device.Handle(1, {});  // a sample
    const auto reply = device.Handle(48, {});
    ASSERT_EQ(reply.responseCode, 0);
    ASSERT_GE(reply.data.size(), 6u);
    EXPECT_EQ(reply.data[2], c.byte2);
    EXPECT_EQ(reply.data[3], c.byte3);
    EXPECT_EQ(reply.data[4], c.byte4);
    // The log keeps what the samples showed.
    const auto log = device.Handle(178, {});
    ASSERT_EQ(log.responseCode, 0);
    EXPECT_EQ(log.data[2], c.byte2);
    EXPECT_EQ(log.data[4], c.byte4);
  }
}

TEST(SimulatedQ480Process, TheLogKeepsAnOpenSensorUntilCleared) {
  SimulatedQ480 device;
  device.State().process.sensor1Failed = true;
  // The fault must be sampled while it is present: the log takes its bits from samples, not from
  // the process directly.
  device.Handle(1, {});
  EXPECT_NE(device.Handle(0, {}).deviceStatus & 0x10, 0) << "more status available";
  device.State().process.sensor1Failed = false;
  device.Handle(1, {});
  EXPECT_EQ(device.Handle(48, {}).data[4], 0) << "the additional status follows the process";
  EXPECT_EQ(device.Handle(178, {}).data[4], 0x01) << "the log remembers";
  // Cleared once the sensor is whole again; a sample with it still open would put the bit back.
  ASSERT_EQ(device.Handle(179, {}).responseCode, 0);
  EXPECT_EQ(device.Handle(178, {}).data[4], 0);
}

}  // namespace
}  // namespace qv
