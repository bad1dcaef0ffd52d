// The service, primary-variable and device-variable write commands of the simulated transmitter:
// refused requests with their response codes, writes read back through the read commands, write
// protection and the device lock, fixed current and output trim, simulated device variables.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/hart/HartCodes.h"
#include "frame/simdevice/SimReplyWriter.h"
#include "frame/simdevice/SimulatedQ480.h"
#include "frame/simdevice/tests/SimTestSupport.h"

namespace qv {
namespace {

using simtest::Bytes;
using simtest::Cat;
using simtest::F;
using simtest::FloatBytes;
using simtest::U;

// Sends write commands through the device's command handler and checks three things: the response
// code, the data echoed in the reply, and what a read command or the state holds afterwards.
// Refusals run on a new device per request, so that nothing carries over, while the read-back
// tests keep one device and depend on the order of their writes. Small builders put the request
// bytes together; a range goes out as units, upper value, then lower value. Temperatures written
// in other units are converted before they are stored.
Bytes Range(std::uint8_t units, float upper, float lower) {
  return Cat(Cat({units}, FloatBytes(upper)), FloatBytes(lower));
}

// Data of command 82 in seven bytes: device variable code, trim point (1 is the lower, 2 the
// upper), units and value.
Bytes TrimPoint(std::uint8_t code, std::uint8_t point, std::uint8_t units, float value) {
  return Cat({code, point, units}, FloatBytes(value));
}

TEST(SimulatedQ480Writes, RefusedRequestsChangeNothing) {
  struct Case {
    const char* what;
    std::uint8_t command;
    Bytes request;
    std::uint8_t code;
  };
  // The range cases turn on the sensor limits of -200 and 850 degC. One end beyond them has its
  // own code, 9 to 12, while 900 and 880 together, both above 850, give 13. A request of command
  // 79 has eight bytes (code, write code, units, a four-byte value, status), so seven are too few.
  const Case cases[] = {
      {"PV damping with 3 bytes", 34, {0, 0, 0}, HartResponseCode::TooFewDataBytes},
      {"PV damping 40 s", 34, FloatBytes(40.0f), 3},
      {"PV damping -1 s", 34, FloatBytes(-1.0f), 4},
      {"range in mA", 35, Range(39, 100.0f, 0.0f), 18},
      {"lower range above the sensor", 35, Range(32, 900.0f, 880.0f), 13},
      {"lower range value too high", 35, Range(32, 800.0f, 860.0f), 9},
      {"lower range value too low", 35, Range(32, 100.0f, -300.0f), 10},
      {"upper range value too high", 35, Range(32, 900.0f, 0.0f), 11},
      {"upper range value too low", 35, Range(32, -250.0f, 0.0f), 12},
      {"equal range values", 35, Range(32, 50.0f, 50.0f), 29},
      {"PV units in mA", 44, {39}, HartResponseCode::InvalidSelection},
      {"PV serial with 2 bytes", 49, {1, 2}, HartResponseCode::TooFewDataBytes},
      {"fixed current 25 mA", 40, FloatBytes(25.0f), 3},
      {"fixed current 1 mA", 40, FloatBytes(1.0f), 4},
      {"zero trim outside fixed current", 45, FloatBytes(4.0f), 9},
      {"gain trim outside fixed current", 46, FloatBytes(20.0f), 9},
      {"21 preambles", 59, {21}, 3},
      {"4 preambles", 59, {4}, 4},
      {"lock code 4", 71, {4}, 10},
      {"PV assigned 250", 51, {250, 2, 3, 1}, HartResponseCode::InvalidSelection},
      {"SV assigned 9", 51, {2, 9}, HartResponseCode::InvalidSelection},
      {"units of code 6", 53, {6, 32}, 11},
      {"units of sensor 1 in mA", 53, {2, 39}, 12},
      {"damping of code 250", 55, Cat({250}, FloatBytes(1.0f)), 2},
      {"serial of code 7", 56, {7, 0, 0, 1}, HartResponseCode::InvalidSelection},
      {"simulate with 7 bytes", 79, Bytes(7, 0), HartResponseCode::TooFewDataBytes},
      {"simulate code 9", 79, Cat(Cat({9, 1, 32}, FloatBytes(1.0f)), {0xC0}), 17},
      {"simulate the terminal temperature", 79, Cat(Cat({1, 1, 32}, FloatBytes(1.0f)), {0xC0}), 19},
      {"simulate with write code 2", 79, Cat(Cat({2, 2, 32}, FloatBytes(1.0f)), {0xC0}), 10},
      {"simulate in mA", 79, Cat(Cat({2, 1, 39}, FloatBytes(1.0f)), {0xC0}), 18},
  };
  for (const Case& c : cases) {
    SimulatedQ480 device;
    const HartReply reply = device.Handle(c.command, c.request);
    EXPECT_EQ(reply.responseCode, c.code) << c.what;
    EXPECT_TRUE(reply.data.empty()) << c.what;
    // The fixed current and the lock code are checked beside the counter, as they are what
    // commands 40 and 71 would have set.
    EXPECT_EQ(device.State().configuration.configChangeCounter, 0) << c.what;
    EXPECT_FALSE(device.State().configuration.fixedLoopCurrent) << c.what;
    EXPECT_EQ(device.State().configuration.lockCode, 0) << c.what;
  }
}

TEST(SimulatedQ480Writes, PrimaryVariableSettingsReadBack) {
  SimulatedQ480 device;
  EXPECT_EQ(device.Handle(34, FloatBytes(2.5f)).data, FloatBytes(2.5f));
  EXPECT_EQ(device.Handle(49, {0x12, 0x34, 0x56}).data, (Bytes{0x12, 0x34, 0x56}));
  const Bytes info = device.Handle(14, {}).data;
  // Serial numbers travel with the highest byte first.
  EXPECT_EQ(U(info, 0, 3), 0x123456u);
  EXPECT_FLOAT_EQ(F(device.Handle(15, {}).data, 11), 2.5f);

  // Range values in degF are stored in the device's units (degC).
  const HartReply range = device.Handle(35, Range(HartUnit::DegF, 212.0f, 32.0f));
  // (212 - 32) / 1.8 = 100 and (32 - 32) / 1.8 = 0, and the reply already carries the converted
  // values with the device's units.
  EXPECT_EQ(range.responseCode, 0);
  EXPECT_EQ(range.data[0], HartUnit::DegC);
  EXPECT_NEAR(F(range.data, 1), 100.0f, 1e-3f);
  EXPECT_NEAR(F(range.data, 5), 0.0f, 1e-3f);
  EXPECT_EQ(device.Handle(35, Range(32, 5.0f, 0.0f)).responseCode, 14) << "a span below 10 degC is a warning";
  // Code 14 is not a refusal: the narrow range has been stored.
  EXPECT_FLOAT_EQ(device.State().configuration.upperRangeValue, 5.0f);

  // Units of the PV: the range follows.
  device.Handle(35, Range(32, 100.0f, 0.0f));
  EXPECT_EQ(device.Handle(44, {HartUnit::Kelvin}).data, (Bytes{HartUnit::Kelvin}));
  const Bytes output = device.Handle(15, {}).data;
  EXPECT_EQ(output[2], HartUnit::Kelvin);
  // 100 + 273.15 and 0 + 273.15: the stored range is converted along with the units, so it still
  // means the same temperatures.
  EXPECT_NEAR(F(output, 3), 373.15f, 1e-3f);
  EXPECT_NEAR(F(output, 7), 273.15f, 1e-3f);
  EXPECT_TRUE(device.State().configuration.configurationChanged);
}

// Command 37 takes the present PV as the lower range value and moves the upper one with it;
// command 36 sets the upper value alone. The steps build on each other, since each starts from the
// range the one before it left.
TEST(SimulatedQ480Writes, RangeFromTheAppliedProcess) {
  SimStartConfig start;
  start.process.noise = 0.0;
  start.process.sensor1 = 40.0;
  SimulatedQ480 device(start);
  EXPECT_EQ(device.Handle(37, {}).responseCode, 0);
  EXPECT_FLOAT_EQ(device.State().configuration.lowerRangeValue, 40.0f);
  // The default range of 0 to 100 has a span of 100, so 40 + 100 = 140.
  EXPECT_FLOAT_EQ(device.State().configuration.upperRangeValue, 140.0f) << "the span is kept";
  device.State().process.sensor1 = 60.0;
  EXPECT_EQ(device.Handle(36, {}).responseCode, 0);
  EXPECT_FLOAT_EQ(device.State().configuration.upperRangeValue, 60.0f);
  EXPECT_EQ(device.Handle(36, {}).responseCode, 0);

  device.State().process.sensor1 = 840.0;
  // The range is now 40 to 60, a span of 20. Moving it to 840 would put the upper value at 860, so
  // it is cut to 850 and the warning is returned.
  EXPECT_EQ(device.Handle(37, {}).responseCode, 14) << "upper range value pushed to the sensor limit";
  EXPECT_FLOAT_EQ(device.State().configuration.upperRangeValue, 850.0f);
  device.State().process.sensor1 = 900.0;
  EXPECT_EQ(device.Handle(36, {}).responseCode, 9);
  device.State().process.sensor1Failed = true;
  // An open sensor gives no value to take as a range value.
  EXPECT_EQ(device.Handle(37, {}).responseCode, HartResponseCode::DeviceSpecificError);
}

TEST(SimulatedQ480Writes, FixedCurrentTrimAndReset) {
  SimulatedQ480 device;
  // The fixed current comes first: both trims depend on it, the zero trim at 4 mA and the gain
  // trim at 20 mA.
  EXPECT_EQ(device.Handle(40, FloatBytes(4.0f)).data, FloatBytes(4.0f));
  EXPECT_FLOAT_EQ(F(device.Handle(2, {}).data, 0), 4.0f);
  EXPECT_TRUE(device.Handle(3, {}).deviceStatus & HartDeviceStatus::LoopCurrentFixed);
  EXPECT_EQ(device.Handle(46, FloatBytes(20.0f)).responseCode, 9) << "the gain trim needs 20 mA";
  EXPECT_EQ(device.Handle(45, FloatBytes(5.0f)).responseCode, 3);
  EXPECT_EQ(device.Handle(45, FloatBytes(4.1f)).responseCode, 0);
  // The value sent is the current measured outside: 4.0 - 4.1 = -0.1.
  EXPECT_NEAR(device.State().configuration.loopCurrentZeroTrim, -0.1f, 1e-5f);
  device.Handle(40, FloatBytes(20.0f));
  EXPECT_EQ(device.Handle(46, FloatBytes(19.8f)).responseCode, 0);
  // The gain relates the ideal span above 4 mA to the measured one: (20 - 4) / (19.8 - 4) = 16 /
  // 15.8, about 1.0127.
  EXPECT_NEAR(device.State().configuration.loopCurrentGainTrim, 16.0f / 15.8f, 1e-5f);
  // A value of 0 is no current to hold; it releases the output, so it passes although 1 mA is
  // refused as too low.
  EXPECT_EQ(device.Handle(40, FloatBytes(0.0f)).responseCode, 0);
  EXPECT_FALSE(device.State().configuration.fixedLoopCurrent);

  // Sets up two things a reset has to end, a fixed current and a temporary lock (code 1).
  device.Handle(40, FloatBytes(12.0f));
  device.Handle(71, {1});
  const HartReply reset = device.Handle(42, {});
  EXPECT_EQ(reset.responseCode, 0);
  EXPECT_FALSE(reset.deviceStatus & HartDeviceStatus::ColdStart) << "the reply goes out before the restart";
  EXPECT_FALSE(device.State().configuration.fixedLoopCurrent);
  EXPECT_TRUE(device.Handle(0, {}).deviceStatus & HartDeviceStatus::ColdStart);
  EXPECT_EQ(device.Handle(76, {}).data, (Bytes{0})) << "a reset ends a temporary lock";

  SimStartConfig multidrop;
  multidrop.configuration.loopCurrentMode = 0;
  multidrop.configuration.pollingAddress = 3;
  SimulatedQ480 dropped(multidrop);
  // The same 4 mA is accepted by the default device above, so the refusal comes from the multidrop
  // settings and not from the value.
  EXPECT_EQ(dropped.Handle(40, FloatBytes(4.0f)).responseCode, 11);
}

TEST(SimulatedQ480Writes, LockPreamblesSquawkAndSelfTest) {
  SimulatedQ480 device;
  EXPECT_EQ(device.Handle(76, {}).data, (Bytes{0}));
  EXPECT_EQ(device.Handle(71, {2}).data, (Bytes{2}));
  // The status byte is not the lock code: code 2 reads back as 0x03 and code 3, below, as 0x09.
  EXPECT_EQ(device.Handle(76, {}).data, (Bytes{0x03}));
  EXPECT_EQ(device.Handle(42, {}).responseCode, 0);
  EXPECT_EQ(device.Handle(76, {}).data, (Bytes{0x03})) << "a permanent lock outlives a reset";
  EXPECT_EQ(device.Handle(71, {3}).responseCode, 0);
  EXPECT_EQ(device.Handle(76, {}).data, (Bytes{0x09}));
  // Under lock code 3 settings cannot be written, yet command 71 is still answered; otherwise the
  // lock could not be lifted by the same route.
  EXPECT_EQ(device.Handle(34, FloatBytes(2.0f)).responseCode, HartResponseCode::AccessRestricted);
  EXPECT_EQ(device.Handle(71, {0}).responseCode, 0);
  EXPECT_EQ(device.Handle(34, FloatBytes(2.0f)).responseCode, 0);

  EXPECT_EQ(device.Handle(59, {8}).data, (Bytes{8}));
  EXPECT_EQ(device.Handle(0, {}).data[12], 8) << "command 0 reports the response preambles";
  EXPECT_EQ(device.Handle(72, {}).responseCode, 0);
  EXPECT_EQ(device.Handle(41, {}).responseCode, 0);
  EXPECT_EQ(device.State().squawks, 1u);
  EXPECT_EQ(device.State().selfTests, 1u);
}

TEST(SimulatedQ480Writes, WritesAreRefusedWhileWriteProtected) {
  // The requests are well formed, so the refusal comes from the write protection and not from a
  // check of their data. Commands 36 and 37 carry no data at all.
  const std::pair<std::uint8_t, Bytes> writes[] = {
      {34, FloatBytes(2.0f)}, {35, Range(32, 50.0f, 0.0f)}, {36, {}}, {37, {}}, {40, FloatBytes(4.0f)},
      {44, {33}}, {49, {0, 0, 1}}, {51, {3}}, {53, {2, 33}}, {55, Cat({2}, FloatBytes(2.0f))}, {56, {2, 0, 0, 1}},
      {59, {6}}, {82, TrimPoint(2, 1, 32, 21.5f)}, {83, {2}}, {79, Cat(Cat({2, 1, 32}, FloatBytes(1.0f)), {0xC0})}};
  for (const auto& [command, request] : writes) {
    SimStartConfig start;
    start.configuration.writeProtect = 1;
    SimulatedQ480 device(start);
    const HartReply reply = device.Handle(command, request);
    EXPECT_EQ(reply.responseCode, HartResponseCode::WriteProtected) << int(command);
    // The changed flag has to stay down as well, or a refused write would look like a new
    // configuration to the host.
    EXPECT_FALSE(device.State().configuration.configurationChanged) << int(command);
  }
}

TEST(SimulatedQ480Writes, DeviceVariableSettingsReadBack) {
  SimulatedQ480 device;
  // Two codes are sent and four come back: the variables left out keep their assignment, here 1
  // and 0.
  EXPECT_EQ(device.Handle(51, {3, 2}).data, (Bytes{3, 2, 1, 0}));
  EXPECT_EQ(device.Handle(50, {}).data, (Bytes{3, 2, 1, 0}));
  EXPECT_EQ(device.Handle(55, Cat({3}, FloatBytes(4.0f))).data, Cat({3}, FloatBytes(4.0f)));
  EXPECT_EQ(device.Handle(56, {3, 0, 0, 7}).data, (Bytes{3, 0, 0, 7}));
  const Bytes info = device.Handle(54, {3}).data;
  EXPECT_EQ(U(info, 1, 3), 7u);
  EXPECT_FLOAT_EQ(F(info, 13), 4.0f);
  // Damping belongs to the sensor and not to the PV, so the PV takes on the 4.0 written for code 3
  // once it is mapped there.
  EXPECT_FLOAT_EQ(F(device.Handle(15, {}).data, 11), 4.0f) << "sensor 2 is now the PV";
  EXPECT_FLOAT_EQ(F(device.Handle(54, {2}).data, 13), 1.0f) << "sensor 1 keeps its damping";
  EXPECT_EQ(device.Handle(53, {2, HartUnit::DegF}).data, (Bytes{2, HartUnit::DegF}));
  // The units were written for sensor 1, and sensor 2 reports them too.
  EXPECT_EQ(device.Handle(54, {3}).data[4], HartUnit::DegF);

  // Without sensor 2, the derived variables cannot be assigned or damped.
  device.State().configuration.sensors[1].type = 250;
  EXPECT_EQ(device.Handle(51, {4}).responseCode, HartResponseCode::InvalidSelection);
  EXPECT_EQ(device.Handle(55, Cat({0}, FloatBytes(1.0f))).responseCode, 2);
  // Nor can sensor 2 be given anew as the PV; a device that holds it so keeps it.
  EXPECT_EQ(device.Handle(51, {2}).responseCode, 0);
  EXPECT_EQ(device.Handle(51, {3}).responseCode, HartResponseCode::InvalidSelection);
  // Only the first code was replaced, by the accepted write of 2, so sensor 1 now stands for both
  // PV and SV; one variable may be assigned twice.
  EXPECT_EQ(device.Handle(50, {}).data, (Bytes{2, 2, 1, 0}));
  // Set in the state because command 51 has just refused this mapping. Writing back what the
  // device already holds is then accepted, although sensor 2 is not in use.
  device.State().configuration.dynamicVariableCodes = {3, 2, 1, 0};
  EXPECT_EQ(device.Handle(51, {3, 2, 1, 0}).responseCode, 0);
  EXPECT_EQ(device.Handle(50, {}).data, (Bytes{3, 2, 1, 0}));
}

TEST(SimulatedQ480Writes, TrimPointsRefusedAndReadBack) {
  const std::pair<Bytes, std::uint8_t> refused[] = {
      {{1}, 19}, {{9}, 17}, {TrimPoint(1, 1, 32, 20.0f), 19}, {TrimPoint(2, 3, 32, 20.0f), 2},
      {TrimPoint(2, 1, 39, 20.0f), 18}, {TrimPoint(2, 2, 32, 900.0f), 3}, {TrimPoint(2, 1, 32, -250.0f), 4},
      {TrimPoint(2, 1, 32, 50.0f), 11}};
  for (const auto& [request, code] : refused) {
    SimulatedQ480 device;
    // One table serves two commands: a single byte is a read by command 80, anything longer a trim
    // by command 82.
    const std::uint8_t command = request.size() == 1 ? 80 : 82;
    EXPECT_EQ(device.Handle(command, request).responseCode, code) << int(command) << " " << int(request[0]);
    EXPECT_EQ(device.State().configuration.configChangeCounter, 0);
  }

  SimStartConfig start;
  start.process.noise = 0.0;
  // The applied temperature matches the trim point written below: 68 degF is (68 - 32) / 1.8 = 20
  // degC.
  start.process.sensor2 = 20.0;
  SimulatedQ480 device(start);
  Bytes guide = device.Handle(81, {3}).data;
  ASSERT_EQ(guide.size(), 23u);
  EXPECT_EQ(guide[1], 3);
  // The guide gives the sensor's lower limit at offset 3, its upper limit at 15 and the smallest
  // distance between the trim points at 19.
  EXPECT_FLOAT_EQ(F(guide, 3), -200.0f);
  EXPECT_FLOAT_EQ(F(guide, 15), 850.0f);
  EXPECT_FLOAT_EQ(F(guide, 19), 10.0f);
  EXPECT_EQ(device.Handle(82, TrimPoint(3, 1, HartUnit::DegF, 68.0f)).responseCode, 0);
  Bytes points = device.Handle(80, {3}).data;
  EXPECT_NEAR(F(points, 2), 20.0f, 1e-4f);
  // Trimming the lower point leaves the upper one at its factory value.
  EXPECT_FLOAT_EQ(F(points, 6), 100.0f);
  EXPECT_EQ(device.State().configuration.sensors[1].calibrationMode, 1);
  // This sets the units of the PV, which is sensor 1, and the trim points of sensor 2 are reported
  // in them as well.
  device.Handle(44, {HartUnit::DegF});
  points = device.Handle(80, {3}).data;
  EXPECT_EQ(points[1], HartUnit::DegF);
  EXPECT_NEAR(F(points, 2), 68.0f, 1e-3f);
  // The lower point is at 20 degC, so 25 leaves 5 degC between them, less than the 10 the guide
  // asks for. The device answers with a warning.
  EXPECT_EQ(device.Handle(82, TrimPoint(3, 2, HartUnit::DegC, 25.0f)).responseCode, 14) << "5 degC apart";
  EXPECT_EQ(device.Handle(83, {3}).data, (Bytes{3}));
  EXPECT_EQ(device.State().configuration.sensors[1].calibrationMode, 0);
  EXPECT_NEAR(F(device.Handle(80, {3}).data, 2), 32.0f, 1e-3f) << "factory trim, 0 degC in degF";
}

TEST(SimulatedQ480Writes, SimulatedSensorIsReportedUntilReleased) {
  SimulatedQ480 device;
  const Bytes fix = Cat(Cat({2, 1, HartUnit::DegC}, FloatBytes(123.5f)), {0x80});
  EXPECT_EQ(device.Handle(79, fix).data, fix);
  Bytes values = device.Handle(33, {2}).data;
  EXPECT_FLOAT_EQ(F(values, 2), 123.5f);
  const Bytes status = device.Handle(9, {2}).data;
  EXPECT_EQ(status[8], 0x80) << "the status sent is reported";
  EXPECT_FLOAT_EQ(F(device.Handle(1, {}).data, 1), 123.5f) << "the PV follows";

  // Write code 0 ends the simulation; units, value and status are sent as zeros.
  EXPECT_EQ(device.Handle(79, Cat(Cat({2, 0, 0}, FloatBytes(0.0f)), {0})).responseCode, 0);
  values = device.Handle(33, {2}).data;
  // The default process value is back; the tolerance leaves room for noise and drift, which are on
  // here.
  EXPECT_NEAR(F(values, 2), 21.5f, 0.1f);
  device.Handle(79, fix);
  device.Handle(42, {});
  EXPECT_NEAR(F(device.Handle(33, {2}).data, 2), 21.5f, 0.1f) << "a reset releases it";

  // A millivolt or ohm sensor is simulated in its own unit; a current is no sensor unit.
  for (const std::uint8_t units : {36, 37}) {
    // Both units pass without a change of sensor type, so command 79 does not hold them against
    // the type as the units commands do. The plus sign makes the message print the unit as a
    // number, not as a character.
    EXPECT_EQ(device.Handle(79, Cat(Cat({3, 1, units}, FloatBytes(12.0f)), {0x80})).responseCode, 0) << +units;
  }
  EXPECT_EQ(device.Handle(79, Cat(Cat({3, 1, HartUnit::MilliAmpere}, FloatBytes(12.0f)), {0x80})).responseCode, 18);
}

TEST(SimulatedQ480Writes, TheLockStatusByteCanBeSetToAnyBits) {
  SimulatedQ480 device;
  // The lock code stays 0 here, so command 76 must report the status byte as it is held and not
  // work it out from the code.
  device.State().configuration.lockStatus = 0x18;  // configuration locked, by a gateway
  EXPECT_EQ(device.Handle(76, {}).data, (Bytes{0x18}));
}

TEST(SimulatedQ480Writes, TheMessageHart5OrHart7SwitchesTheUniversalRevision) {
  SimulatedQ480 device;
  // Command 17 carries its text packed, four characters in three bytes, so 32 characters become 24
  // bytes.
  const auto message = [](std::string_view text) { return SimReplyWriter().Packed(32, text).Take(); };
  constexpr std::size_t kRevisionByte = 4;
  EXPECT_EQ(device.Handle(0, {}).data[kRevisionByte], 7);
  device.Handle(17, message("HART5"));
  EXPECT_EQ(device.Handle(0, {}).data[kRevisionByte], 5);
  // Tried while the device is at revision 5; at 7 a wrong match on the text with a space would go
  // unnoticed.
  device.Handle(17, message("HART 7"));
  EXPECT_EQ(device.Handle(0, {}).data[kRevisionByte], 5) << "any other message changes nothing";
  device.Handle(17, message("HART7"));
  EXPECT_EQ(device.Handle(0, {}).data[kRevisionByte], 7);
}

}  // namespace
}  // namespace qv
