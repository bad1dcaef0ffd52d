/*
 * Sends requests to a simulated transmitter through Handle and checks the response code, data,
 * device status and stored configuration that result. Start values for configuration and process
 * go in through SimStartConfig, while State() reads or changes a device that is already running.
 * Within a test the order of calls matters, since writes move the change counter and set flags
 * that later replies show. Tables of cases create a new device for each row, so one row cannot
 * influence the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/hart/HartCodes.h"
#include "frame/simdevice/SimulatedQ480.h"
#include "frame/simdevice/tests/SimTestSupport.h"
#include "platform/bytebuffer/ByteBuffer.h"

namespace qv {
namespace {

using simtest::Bytes;
using simtest::Cat;
using simtest::F;
using simtest::U;

// Packs text into six-bit characters, four to three bytes, so 8, 16 and 32 characters give 6, 12
// and 24 bytes. Shorter text is filled with blanks, and lower case becomes upper case because six
// bits have no room for it.
Bytes Packed(int characters, const std::string& text) {
  ByteBuffer buffer;
  buffer.SetPackedAsciiText(0, characters, text);
  return buffer.Content();
}

TEST(SimulatedQ480, CommandZeroReportsTheQ480Identity) {
  SimulatedQ480 device;
  const HartReply reply = device.Handle(0, {});
  ASSERT_TRUE(reply.answered);
  EXPECT_EQ(reply.responseCode, 0);
  EXPECT_EQ(reply.deviceStatus, 0);
  const Bytes& d = reply.data;
  // Fatal, because the checks below index into the data without looking at its size.
  ASSERT_EQ(d.size(), 22u);
  EXPECT_EQ(d[0], 254);
  EXPECT_EQ(U(d, 1, 2), 0x5B7Eu);  // expanded device type 23422
  EXPECT_EQ(d[3], 5);              // request preambles
  EXPECT_EQ(d[4], 7);              // universal revision
  EXPECT_EQ(d[5], 6);              // device revision
  // One byte holds two fields: the hardware revision in the upper five bits and a code in the
  // lower three, which is 0 here.
  EXPECT_EQ(d[7] >> 3, device.State().identity.hardwareRevision);
  EXPECT_EQ(d[7] & 7, 0);
  // The three-byte device id forms the long address together with the device type; the address
  // test at the end builds one from the same two values.
  EXPECT_EQ(U(d, 9, 3), device.State().identity.deviceId);
  EXPECT_EQ(d[12], 5);              // response preambles
  EXPECT_EQ(U(d, 14, 2), 0u);       // configuration change counter
  EXPECT_EQ(U(d, 17, 2), 0x00F9u);  // manufacturer 249
  EXPECT_EQ(U(d, 19, 2), 0x00F9u);
}

TEST(SimulatedQ480, ReadCommandsHaveTheirReplyLengths) {
  struct Case {
    std::uint8_t command;
    Bytes request;
    std::size_t length;
  };
  // Some lengths depend on the request. Command 9 answers with one leading byte and eight per
  // variable, so four codes give 1 + 4 * 8 = 33 and one code gives 9. Command 33 has no leading
  // byte and six per variable: 24 for four, 6 for one. Command 13 is 6 + 12 + 3 = 21: tag,
  // descriptor and date.
  const Case cases[] = {
      {0, {}, 22},  {1, {}, 5},   {2, {}, 8},   {3, {}, 24},         {7, {}, 2},   {8, {}, 4},
      {9, {2, 3, 1, 0}, 33},      {9, {2}, 9},  {12, {}, 24},        {13, {}, 21}, {14, {}, 16},
      {15, {}, 18}, {16, {}, 3},  {20, {}, 32}, {38, {}, 2},         {48, {}, 9},
      {33, {2, 3, 1, 0}, 24},     {33, {4}, 6}, {50, {}, 4},         {54, {3}, 27},
      {140, {0}, 3},              {140, {1}, 3}, {142, {1, 32}, 19},
  };
  for (const Case& c : cases) {
    SimulatedQ480 device;
    const HartReply reply = device.Handle(c.command, c.request);
    EXPECT_EQ(reply.responseCode, 0) << "command " << int(c.command);
    EXPECT_EQ(reply.data.size(), c.length) << "command " << int(c.command);
  }
}

// Covers requests that are too short, out of range or in conflict with the present set-up. In all
// of them the device must answer with the code alone and change nothing.
TEST(SimulatedQ480, ResponseCodesForBadRequests) {
  struct Case {
    const char* what;
    std::uint8_t command;
    Bytes request;
    std::uint8_t code;
  };
  // Sensors are counted from 0 in the requests, so index 2 is the missing sensor 3. The short
  // requests are mostly one byte below the least accepted length, such as 23 of 24 for the
  // message. The reset sends counter 7 while a fresh device stands at 0.
  const Case cases[] = {
      {"polling address without data", 6, {}, HartResponseCode::TooFewDataBytes},
      {"polling address above 63", 6, {64, 0}, HartResponseCode::InvalidSelection},
      {"loop current mode 2", 6, {1, 2}, HartResponseCode::InvalidModeSelection},
      {"device variables without codes", 9, {}, HartResponseCode::TooFewDataBytes},
      {"tag lookup with 5 bytes", 11, Bytes(5, 0), HartResponseCode::TooFewDataBytes},
      {"message with 23 bytes", 17, Bytes(23, 0), HartResponseCode::TooFewDataBytes},
      {"tag, descriptor, date with 20 bytes", 18, Bytes(20, 0), HartResponseCode::TooFewDataBytes},
      {"date 31 February", 18, Cat(Bytes(18, 0), {31, 2, 124}), HartResponseCode::InvalidDateCode},
      {"date month 13", 18, Cat(Bytes(18, 0), {1, 13, 124}), HartResponseCode::InvalidDateCode},
      {"final assembly number with 2 bytes", 19, {1, 2}, HartResponseCode::TooFewDataBytes},
      {"long tag with 31 bytes", 22, Bytes(31, 0), HartResponseCode::TooFewDataBytes},
      {"reset with a one-byte counter", 38, {0}, HartResponseCode::TooFewDataBytes},
      {"reset with the wrong counter", 38, {0, 7}, HartResponseCode::ConfigCounterMismatch},
      {"additional status with 4 bytes", 48, {0, 0, 0, 0}, HartResponseCode::TooFewDataBytes},
      {"device variables by code without codes", 33, {}, HartResponseCode::TooFewDataBytes},
      {"device variables by code with code 7", 33, {2, 7}, HartResponseCode::InvalidSelection},
      {"device variable information without code", 54, {}, HartResponseCode::TooFewDataBytes},
      {"device variable information of code 9", 54, {9}, HartResponseCode::InvalidSelection},
      {"sensor set-up of sensor 3", 140, {2}, 9},
      {"sensor set-up write with two bytes", 141, {0, 1}, HartResponseCode::TooFewDataBytes},
      {"sensor 1 with one wire", 141, {0, 1, 1}, 12},
      {"sensor 2 with four wires", 141, {1, 1, 4}, 12},
      {"sensor type 17", 141, {0, 17, 3}, HartResponseCode::InvalidSelection},
      {"sensor 1 not used while it is the PV", 141, {0, 250, 3}, 11},
      {"trim data of a resistance thermometer in millivolts", 142, {0, 36}, 12},
      {"unknown command", 99, {}, HartResponseCode::NotImplemented},
      {"extended command without its number", 31, {3}, HartResponseCode::TooFewDataBytes},
  };
  for (const Case& c : cases) {
    SimulatedQ480 device;
    const HartReply reply = device.Handle(c.command, c.request);
    // A refused request is still answered. Silence is kept for other cases, such as a tag lookup
    // meant for another device.
    ASSERT_TRUE(reply.answered) << c.what;
    EXPECT_EQ(reply.responseCode, c.code) << c.what;
    EXPECT_TRUE(reply.data.empty()) << c.what;
    EXPECT_EQ(device.State().configuration.configChangeCounter, 0) << c.what << ": nothing was changed";
  }
}

TEST(SimulatedQ480, WritesAreRefusedWhileWriteProtected) {
  // These requests would be accepted on an unprotected device, down to a real date, 1 January
  // 2024, in command 18. Write protection is therefore the only ground for a refusal.
  const std::pair<std::uint8_t, Bytes> writes[] = {
      {6, {3, 0}}, {17, Bytes(24, 0)}, {18, Cat(Bytes(18, 0), {1, 1, 124})}, {19, {0, 0, 1}}, {22, Bytes(32, 'A')}};
  for (const auto& [command, request] : writes) {
    SimStartConfig start;
    start.configuration.writeProtect = 1;
    SimulatedQ480 device(start);
    const HartReply reply = device.Handle(command, request);
    EXPECT_EQ(reply.responseCode, HartResponseCode::WriteProtected) << int(command);
    EXPECT_TRUE(reply.data.empty());
    EXPECT_FALSE(device.State().configuration.configurationChanged);
  }
}

TEST(SimulatedQ480, ExtendedCommandsLeadTheirReplyWithTheNumber) {
  SimulatedQ480 device;
  // Command 31 wraps a 16-bit command number: 0x03 0xE8 is 1000, and 0x07 is the data of that
  // command. The number leads the reply even when the command is not implemented.
  HartReply reply = device.Handle(31, {0x03, 0xE8, 0x07});
  EXPECT_EQ(reply.responseCode, HartResponseCode::NotImplemented);
  EXPECT_EQ(reply.data, (Bytes{0x03, 0xE8}));
  // The request is counted under its extended number, 1000, although the device does not know the
  // command yet.
  EXPECT_EQ(device.CommandCount(1000), 1u);

  // The handler sees only the data after the number, so request[0] is 0x07. It returns that single
  // byte, and the device itself puts the two number bytes in front.
  device.Commands().Add({1000, "echo", 1, false, [](SimCommandContext& c) {
                           return SimCommandResult{0, {c.request[0]}};
                         }});
  reply = device.Handle(31, {0x03, 0xE8, 0x07});
  EXPECT_EQ(reply.responseCode, 0);
  EXPECT_EQ(reply.data, (Bytes{0x03, 0xE8, 0x07}));
}

TEST(SimulatedQ480, TagDescriptorDateWriteIsPackedAsciiAndReadsBack) {
  SimulatedQ480 device;
  // "ABCD": the 6-bit codes 01 02 03 04 give the bytes 04 20 C4.
  EXPECT_EQ(Packed(4, "ABCD"), (Bytes{0x04, 0x20, 0xC4}));

  // Tag, descriptor and date make 6 + 12 + 3 = 21 bytes. The day is 29 February of a leap year, so
  // a date check that ignores leap years would refuse it.
  Bytes request = Cat(Cat(Packed(8, "tt-101"), Packed(16, "Boiler inlet")), {29, 2, 124});  // 29.02.2024
  HartReply reply = device.Handle(18, request);
  ASSERT_EQ(reply.responseCode, 0);
  EXPECT_EQ(reply.data, request);
  EXPECT_TRUE(reply.deviceStatus & HartDeviceStatus::ConfigurationChanged);

  reply = device.Handle(13, {});
  // Command 13 gives the stored values in the same layout as the write, so the request itself
  // serves as the expected reply.
  EXPECT_EQ(reply.data, request);
  EXPECT_EQ(device.State().configuration.tag, "TT-101  ");  // upper case, padded
  EXPECT_EQ(device.State().configuration.descriptor, "BOILER INLET    ");

  const Bytes message = Packed(32, "Calibrated 2024");
  EXPECT_EQ(device.Handle(17, message).data, message);
  EXPECT_EQ(device.Handle(12, {}).data, message);

  // The long tag is 32 plain bytes, not packed. The zeros after the text belong to the value and
  // must come back as well.
  Bytes longTag(32, 0);
  // A hex escape takes in all hex digits that follow it. The t ends it here; a letter from a to f
  // in its place would become part of the escape.
  const std::string text = "Kessel \xE9tage 3";  // Latin-1 byte kept as it is
  std::copy(text.begin(), text.end(), longTag.begin());
  EXPECT_EQ(device.Handle(22, longTag).data, longTag);
  EXPECT_EQ(device.Handle(20, {}).data, longTag);

  EXPECT_EQ(device.Handle(19, {0x01, 0x02, 0x03}).data, (Bytes{1, 2, 3}));
  EXPECT_EQ(device.Handle(16, {}).data, (Bytes{1, 2, 3}));
  // Four writes were accepted, of commands 18, 17, 22 and 19. The reads between them count
  // nothing.
  EXPECT_EQ(device.State().configuration.configChangeCounter, 4);
}

TEST(SimulatedQ480, ConfigurationChangedFlagAndCounter) {
  SimulatedQ480 device;
  // The first byte is the polling address, the second the loop current mode. Mode 0 holds the
  // current fixed, which the status flag below reports.
  EXPECT_EQ(device.Handle(6, {5, 0}).data, (Bytes{5, 0}));
  EXPECT_EQ(device.Handle(7, {}).data, (Bytes{5, 0}));
  HartReply identity = device.Handle(0, {});
  EXPECT_EQ(U(identity.data, 14, 2), 1u);
  EXPECT_TRUE(identity.deviceStatus & HartDeviceStatus::ConfigurationChanged);
  EXPECT_TRUE(identity.deviceStatus & HartDeviceStatus::LoopCurrentFixed);  // multidrop

  // The same address again changes nothing.
  device.Handle(6, {5, 0});
  EXPECT_EQ(device.State().configuration.configChangeCounter, 1);

  // Reset without and with the counter.
  HartReply reset = device.Handle(38, {});
  // The reply gives the counter, still 1. The reset clears the changed flag but does not set the
  // counter back.
  EXPECT_EQ(reset.data, (Bytes{0, 1}));
  EXPECT_FALSE(device.Handle(0, {}).deviceStatus & HartDeviceStatus::ConfigurationChanged);
  // This second real change raises the counter to 2, which is the value the next reset has to send
  // to be accepted.
  device.Handle(6, {0, 1});
  EXPECT_EQ(device.Handle(38, {0, 2}).responseCode, 0);
  EXPECT_FALSE(device.State().configuration.configurationChanged);

  // Counter wraps.
  device.State().configuration.configChangeCounter = 0xFFFF;
  device.Handle(19, {0, 0, 9});
  EXPECT_EQ(device.State().configuration.configChangeCounter, 0);

  // A one-byte command 6 derives the loop current mode from the address.
  EXPECT_EQ(device.Handle(6, {0}).data, (Bytes{0, 1}));
  EXPECT_EQ(device.Handle(6, {7}).data, (Bytes{7, 0}));
}

TEST(SimulatedQ480, LiveValuesFollowTheRange) {
  SimStartConfig start;
  // Without noise the readings are exact, and the test can compare them with calculated values
  // instead of wide tolerances.
  start.process.noise = 0.0;
  SimulatedQ480 device(start);
  HartReply pv = device.Handle(1, {});
  EXPECT_EQ(pv.data[0], HartUnit::DegC);
  EXPECT_FLOAT_EQ(F(pv.data, 1), 21.5f);

  HartReply loop = device.Handle(2, {});
  // The range is 0 to 100, so 21.5 degrees is 21.5 percent, and the loop carries 4 + 16 * 0.215 =
  // 7.44 mA.
  EXPECT_FLOAT_EQ(F(loop.data, 4), 21.5f);               // percent of 0..100
  EXPECT_FLOAT_EQ(F(loop.data, 0), 4.0f + 16 * 0.215f);  // mA

  // With the range 20 to 25 the same reading is (21.5 - 20) / 5 = 30 percent, hence 4 + 16 * 0.3 =
  // 8.8 mA. The temperature has not moved, only its place in the range.
  device.State().configuration.lowerRangeValue = 20.0f;
  device.State().configuration.upperRangeValue = 25.0f;
  loop = device.Handle(2, {});
  EXPECT_FLOAT_EQ(F(loop.data, 4), 30.0f);
  EXPECT_FLOAT_EQ(F(loop.data, 0), 8.8f);

  // The loop current comes first as a float, then four groups of a units code and a float. The
  // values therefore start at 5, 10, 15 and 20. The last one is sensor 1 minus sensor 2, 21.5 -
  // 22.0.
  HartReply dynamic = device.Handle(3, {});
  EXPECT_FLOAT_EQ(F(dynamic.data, 0), 8.8f);
  EXPECT_FLOAT_EQ(F(dynamic.data, 5), 21.5f);   // PV: sensor 1
  EXPECT_FLOAT_EQ(F(dynamic.data, 10), 22.0f);  // SV: sensor 2
  EXPECT_FLOAT_EQ(F(dynamic.data, 15), 23.8f);  // TV: terminal temperature
  EXPECT_FLOAT_EQ(F(dynamic.data, 20), -0.5f);  // QV: differential

  // Above the range the current saturates.
  device.State().configuration.upperRangeValue = 21.0f;
  loop = device.Handle(2, {});
  EXPECT_FLOAT_EQ(F(loop.data, 0), 20.5f);
  EXPECT_TRUE(loop.deviceStatus & HartDeviceStatus::LoopCurrentSaturated);

  // Fahrenheit units convert every temperature.
  device.State().configuration.units = HartUnit::DegF;
  pv = device.Handle(1, {});
  EXPECT_EQ(pv.data[0], HartUnit::DegF);
  // 21.5 * 1.8 + 32 = 70.7.
  EXPECT_FLOAT_EQ(F(pv.data, 1), 70.7f);
}

TEST(SimulatedQ480, DeviceVariablesAndStatus) {
  SimStartConfig start;
  start.process.noise = 0.0;
  SimulatedQ480 device(start);
  // Four slots follow one leading byte. A slot takes eight bytes: the code asked for,
  // classification, units, a four-byte value and a status, so slot n, counted from 0, starts at 1
  // + 8 * n.
  const HartReply reply = device.Handle(9, {2, 246, 7, 250});
  ASSERT_EQ(reply.data.size(), 1u + 4 * 8);
  // Slot 1: sensor 1, temperature, degC, good.
  EXPECT_EQ(reply.data[1], 2);
  EXPECT_EQ(reply.data[2], HartClassification::Temperature);
  EXPECT_EQ(reply.data[3], HartUnit::DegC);
  EXPECT_FLOAT_EQ(F(reply.data, 4), 21.5f);
  EXPECT_EQ(reply.data[8], HartVariableStatus::Good);
  // Slot 2: the primary variable, named by code 246, echoed.
  EXPECT_EQ(reply.data[9], 246);
  EXPECT_FLOAT_EQ(F(reply.data, 12), 21.5f);
  // Slots 3 and 4: an unknown code and "not used" both report not-a-number, bad and constant.
  for (std::size_t slot : {2u, 3u}) {
    const std::size_t p = 1 + slot * 8;
    EXPECT_EQ(reply.data[p + 2], HartUnit::NotUsed);
    // Compares the bits, because not-a-number never equals anything as a float, and because this
    // one pattern is expected rather than any not-a-number.
    EXPECT_EQ(U(reply.data, p + 3, 4), 0x7FA00000u);
    EXPECT_EQ(reply.data[p + 7], 0x30);
  }
  // Offset 17 is the start of the third slot, 1 + 2 * 8. Even an unknown code is echoed there.
  EXPECT_EQ(reply.data[17], 7);

  // Classifications of the dynamic variables, and sensor and output information of the PV.
  EXPECT_EQ(device.Handle(8, {}).data, (Bytes{64, 64, 64, 64}));
  const HartReply sensor = device.Handle(14, {});
  // The limits of the sensor, 850 and -200 degrees, stand apart from the range set for the output,
  // 100 and 0, which command 15 gives below.
  EXPECT_FLOAT_EQ(F(sensor.data, 4), 850.0f);
  EXPECT_FLOAT_EQ(F(sensor.data, 8), -200.0f);
  const HartReply output = device.Handle(15, {});
  EXPECT_FLOAT_EQ(F(output.data, 3), 100.0f);
  EXPECT_FLOAT_EQ(F(output.data, 7), 0.0f);
  EXPECT_EQ(output.data[16], 250);
}

TEST(SimulatedQ480, DeviceVariableAssignmentsAndInformation) {
  SimStartConfig start;
  // In the order PV, SV, TV, QV: sensor 2 is the primary variable, sensor 1 the second, and code
  // 250 leaves the fourth unused. Command 50 must report the assignment as it was set.
  start.configuration.dynamicVariableCodes = {3, 2, 4, 250};
  SimulatedQ480 device(start);
  EXPECT_EQ(device.Handle(50, {}).data, (Bytes{3, 2, 4, 250}));

  // Code 3 is sensor 2. The offsets below follow the reply layout: code, three-byte serial number,
  // units, then the upper limit, lower limit, damping and the value at 17 as floats.
  const Bytes info = device.Handle(54, {3}).data;
  ASSERT_EQ(info.size(), 27u);
  EXPECT_EQ(info[0], 3);
  EXPECT_EQ(U(info, 1, 3), 0x0010A2u);  // sensor 2 serial number
  EXPECT_EQ(info[4], HartUnit::DegC);
  EXPECT_FLOAT_EQ(F(info, 5), 850.0f);
  EXPECT_FLOAT_EQ(F(info, 9), -200.0f);
  EXPECT_FLOAT_EQ(F(info, 13), 1.0f);  // damping
  EXPECT_FLOAT_EQ(F(info, 17), 10.0f);
  EXPECT_EQ(info[21], HartClassification::Temperature);
  EXPECT_EQ(info[22], HartDeviceFamily::Temperature);
  EXPECT_EQ(U(info, 23, 4), 16000u);

  const Bytes values = device.Handle(33, {2, 3}).data;
  ASSERT_EQ(values.size(), 12u);
  EXPECT_EQ(values[0], 2);
  // Six bytes per variable, code, units and float, so the values start at 2 and 8. Noise was left
  // on in this test, hence the tolerance.
  EXPECT_NEAR(F(values, 2), 21.5f, 0.1f);
  EXPECT_EQ(values[6], 3);
  EXPECT_NEAR(F(values, 8), 22.0f, 0.1f);
}

TEST(SimulatedQ480, SensorSetUpWritesAndReadsBack) {
  SimulatedQ480 device;
  EXPECT_EQ(device.Handle(140, {1}).data, (Bytes{1, 1, 3}));  // PT100, three wires
  // Kept as the base for the next check, so that it measures the effect of one write only.
  const auto counter = device.State().configuration.configChangeCounter;

  // A new sensor type is taken with the warning that units and range follow the new sensor.
  HartReply reply = device.Handle(141, {1, 131, 2});
  EXPECT_EQ(reply.responseCode, 8);
  EXPECT_EQ(reply.data, (Bytes{1, 131, 2}));
  EXPECT_EQ(device.Handle(140, {1}).data, (Bytes{1, 131, 2}));
  EXPECT_EQ(device.State().configuration.configChangeCounter, counter + 1);
  // Only the connection changes: no warning.
  EXPECT_EQ(device.Handle(141, {1, 131, 3}).responseCode, 0);
  // Sensor 2 may be set to not used while the PV is sensor 1.
  EXPECT_EQ(device.Handle(141, {1, 250, 250}).responseCode, 8);

  device.State().configuration.writeProtect = 1;
  // Protection is switched on in the running device and must take effect at once, on a request
  // that is otherwise valid.
  EXPECT_EQ(device.Handle(141, {0, 2, 3}).responseCode, HartResponseCode::WriteProtected);
}

// "Not Used" on either sensor: refused (code 11, nothing changed) while the PV, hot backup or the
// drift alert needs it; taken beside a second to fourth variable it feeds, whose mapping the device
// then keeps and takes back, while a derived code given anew needs both sensors.
TEST(SimulatedQ480, ASensorIsLeftUnusedOnlyWhenNothingButSvTvOrQvNeedsIt) {
  // The mapping lists the codes of PV, SV, TV and QV. Sensor is an index from 0, while the texts
  // in the table count from 1. For hot backup 0 is off, and for the drift alert 2 is off, 0 a
  // warning and 1 an alarm.
  struct Case {
    const char* what;
    std::uint8_t sensor;
    Bytes mapping;
    std::uint8_t suspendNonPvAlarm;
    std::uint8_t driftAlertMode;
    std::uint8_t code;
  };
  // In the mappings 2 and 3 are sensors 1 and 2, 1 is the terminal temperature, and 0, 4 and 5 are
  // derived from both sensors: difference, average and first good. In the first row sensor 2 feeds
  // SV and QV only and may go. With code 0 as the PV it is needed through the difference, although
  // its own code is not the PV.
  const Case cases[] = {
      {"sensor 2 beside SV and QV", 1, {2, 3, 1, 0}, 0, 2, 8},
      {"sensor 1 beside SV, TV and QV", 0, {3, 2, 4, 5}, 0, 2, 8},
      {"sensor 2 under the terminal temperature", 1, {1, 3, 0, 4}, 0, 2, 8},
      {"sensor 1, the PV", 0, {2, 3, 1, 0}, 0, 2, 11},
      {"sensor 2, the PV", 1, {3, 2, 1, 0}, 0, 2, 11},
      {"sensor 1 under the difference", 0, {0, 2, 3, 1}, 0, 2, 11},
      {"sensor 2 under the average", 1, {4, 2, 3, 1}, 0, 2, 11},
      {"sensor 1 under the first good", 0, {5, 2, 3, 1}, 0, 2, 11},
      {"sensor 2 with the drift alert warning", 1, {2, 3, 1, 0}, 0, 0, 11},
      {"sensor 1 with the drift alert alarm", 0, {3, 2, 1, 0}, 0, 1, 11},
      {"sensor 2 with hot backup on", 1, {2, 3, 1, 0}, 2, 2, 11},
      {"sensor 1 with hot backup mode 1", 0, {3, 2, 1, 0}, 1, 2, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SimStartConfig start;
    // The four codes replace the whole default mapping, which has to happen before the device is
    // built from the start configuration.
    std::copy(c.mapping.begin(), c.mapping.end(), start.configuration.dynamicVariableCodes.begin());
    start.configuration.suspendNonPvAlarm = c.suspendNonPvAlarm;
    start.configuration.driftAlertMode = c.driftAlertMode;
    SimulatedQ480 device(start);
    const HartReply reply = device.Handle(141, {c.sensor, 250, 250});
    EXPECT_EQ(reply.responseCode, c.code);
    // Code 8 is the only accepted outcome in the table. Refused rows end here, since the mapping
    // checks below assume that the sensor has really been set to not used.
    if (c.code != 8) {
      EXPECT_TRUE(reply.data.empty());
      EXPECT_EQ(device.State().configuration.configChangeCounter, 0) << "nothing was changed";
      EXPECT_NE(device.State().configuration.sensors[c.sensor].type, 250);
      continue;
    }
    // The mapping as it stands is taken back; a derived code in a slot that held another is not.
    const Bytes held = device.Handle(50, {}).data;
    EXPECT_EQ(held, c.mapping);
    // Writing back what was just read must work, even though the mapping still names the unused
    // sensor or a value derived from it.
    EXPECT_EQ(device.Handle(51, held).responseCode, 0);
    EXPECT_EQ(device.Handle(50, {}).data, c.mapping);
    Bytes moved = held;
    // Keeps the PV and turns the other three by one place, so {2, 3, 1, 0} becomes {2, 1, 0, 3}.
    // Code 0, the difference, then stands in TV, which held another code before. The other two
    // accepted mappings also get a derived code in a new slot.
    std::rotate(moved.begin() + 1, moved.begin() + 2, moved.end());
    EXPECT_EQ(device.Handle(51, moved).responseCode, HartResponseCode::InvalidSelection) << "a derived code moved";
    // The refused write must not have stored part of the new mapping.
    EXPECT_EQ(device.Handle(50, {}).data, c.mapping);
  }
}

TEST(SimulatedQ480, TwoWireOffsetOptionsAndSensorCount) {
  SimulatedQ480 device;
  EXPECT_EQ(device.Handle(138, {}).data, (Bytes{0x57}));
  EXPECT_EQ(device.Handle(139, {}).data, (Bytes{2}));
  Bytes write = {1};
  simtest::PutFloat(write, 1.25f);
  // The write names sensor index 1, so the read of index 1 returns 1.25 and index 0 keeps its 0.
  EXPECT_EQ(device.Handle(137, write).data, write);
  EXPECT_EQ(device.Handle(136, {1}).data, write);
  EXPECT_EQ(device.Handle(136, {0}).data, Cat({0}, simtest::FloatBytes(0.0f)));
  EXPECT_EQ(device.Handle(136, {2}).responseCode, 9);
  // Too high and too low have separate codes: 150 gives 3 and -1 gives 4. A negative offset is
  // refused however small the host may consider it.
  EXPECT_EQ(device.Handle(137, Cat({0}, simtest::FloatBytes(150.0f))).responseCode, 3);
  EXPECT_EQ(device.Handle(137, Cat({0}, simtest::FloatBytes(-1.0f))).responseCode, 4);
  EXPECT_EQ(device.Handle(137, {0, 0, 0}).responseCode, HartResponseCode::TooFewDataBytes);
  // Of all the writes above only the first was accepted, so the counter shows 1.
  EXPECT_EQ(device.State().configuration.configChangeCounter, 1);
}

TEST(SimulatedQ480, UserTrimCalibrationModeAndDegradation) {
  SimulatedQ480 device;
  // 212 degrees Fahrenheit is 100 degrees Celsius, (212 - 32) / 1.8. The units differ from the
  // device's own on purpose, to show that the trim value is converted before it is stored.
  const Bytes upper = Cat({0, HartUnit::DegF}, simtest::FloatBytes(212.0f));
  EXPECT_EQ(device.Handle(143, upper).responseCode, 10) << "factory calibration";
  EXPECT_EQ(device.Handle(145, {0, 2}).responseCode, 12);
  // Switches sensor 1 from factory to user calibration. The trim refused above with code 10 is
  // accepted from here on with the same request.
  EXPECT_EQ(device.Handle(145, {0, 1}).data, (Bytes{0, 1}));
  EXPECT_EQ(device.Handle(143, upper).data, upper);
  // The units of the last trim are remembered as the host sent them, although the value beside
  // them is held in degrees Celsius.
  EXPECT_EQ(device.Handle(146, {0}).data, (Bytes{0, HartUnit::DegF}));
  EXPECT_NEAR(device.State().configuration.sensors[0].upperTrimValue, 100.0f, 1e-3f);
  // The refusals have different grounds: 39 is a unit of current and not of temperature, -300 lies
  // below the sensor's lower limit of -200, and index 2 names a sensor that does not exist.
  EXPECT_EQ(device.Handle(144, Cat({0, 39}, simtest::FloatBytes(0.0f))).responseCode, 12);
  EXPECT_EQ(device.Handle(144, Cat({0, 32}, simtest::FloatBytes(-300.0f))).responseCode, 4);
  EXPECT_EQ(device.Handle(144, Cat({0, 32}, simtest::FloatBytes(5.0f))).responseCode, 0);
  EXPECT_FLOAT_EQ(device.State().configuration.sensors[0].lowerTrimValue, 5.0f);
  EXPECT_EQ(device.Handle(144, Cat({2, 32}, simtest::FloatBytes(5.0f))).responseCode, 9);

  EXPECT_EQ(device.Handle(147, Cat({1}, simtest::FloatBytes(500.0f))).responseCode, 0);
  EXPECT_EQ(device.Handle(149, {1, 2}).responseCode, 10);
  EXPECT_EQ(device.Handle(149, {1, 1}).data, (Bytes{1, 1}));
  // The reply holds the sensor index, the threshold at 1, the mode at 5 and the resistance at 6.
  // It gathers what commands 147 and 149 wrote together with a value of the device's own.
  const Bytes degradation = device.Handle(148, {1}).data;
  ASSERT_EQ(degradation.size(), 10u);
  EXPECT_FLOAT_EQ(F(degradation, 1), 500.0f);
  EXPECT_EQ(degradation[5], 1);
  EXPECT_FLOAT_EQ(F(degradation, 6), 12.5f);

  // Without the degradation option the device has none of its commands.
  device.State().configuration.deviceOptions &= static_cast<std::uint8_t>(~0x02);
  // The requests are valid ones, and the first was accepted a few lines earlier on this same
  // device, so the refusal comes from the missing option alone.
  for (const auto& [command, request] : {std::pair<int, Bytes>{147, Cat({1}, simtest::FloatBytes(500.0f))},
                                         std::pair<int, Bytes>{148, {1}}, std::pair<int, Bytes>{149, {1, 1}}}) {
    EXPECT_EQ(device.Handle(command, request).responseCode, HartResponseCode::NotImplemented) << command;
  }
}

TEST(SimulatedQ480, ThermocoupleResistanceDiagnostic) {
  SimulatedQ480 device;
  // A reference into the running device: the assignments below change what the next command sees.
  // It stays valid only as long as the device exists.
  auto& sensor = device.State().configuration.sensors[1];
  sensor.type = 132;  // a thermocouple
  // After the sensor index come the enable byte and the trigger level code. Enable 2 gives code
  // 13; level codes 0 and 5, just outside the accepted range, give 11.
  EXPECT_EQ(device.Handle(205, {1, 2, 1}).responseCode, 13);
  for (const std::uint8_t code : {0, 5}) EXPECT_EQ(device.Handle(205, {1, 1, code}).responseCode, 11) << int(code);
  EXPECT_EQ(device.Handle(205, {2, 1, 1}).responseCode, 9);
  EXPECT_EQ(device.Handle(207, {1}).data[1], 0) << "disabled: no status";
  EXPECT_EQ(device.Handle(205, {1, 1, 1}).data, (Bytes{1, 1, 1}));
  Bytes information = device.Handle(206, {1}).data;
  ASSERT_EQ(information.size(), 11u);
  EXPECT_FLOAT_EQ(F(information, 3), 5000.0f) << "code 1: a fixed 5 kOhm";
  EXPECT_FLOAT_EQ(F(information, 7), 12.5f);
  EXPECT_EQ(device.Handle(205, {1, 1, 3}).data, (Bytes{1, 1, 3}));
  // Level code 3 is relative to the baseline: 3 * 12.5 = 37.5. Code 1 above is a fixed level that
  // does not depend on the baseline.
  EXPECT_FLOAT_EQ(F(device.Handle(206, {1}).data, 3), 37.5f) << "three times the baseline";
  EXPECT_EQ(device.Handle(207, {1}).data, Cat({1, 0x81}, simtest::FloatBytes(12.5f))) << "enabled, detecting";
  // 40 is just above the trigger level of 37.5, so the next status read adds the bit 0x04 to the
  // 0x81 seen before.
  sensor.loopResistance = 40.0f;
  EXPECT_EQ(device.Handle(207, {1}).data[1], 0x85) << "above the trigger level";
  // Makes the present resistance the new baseline, which turns 12.5 into 40. The trigger level
  // rises with it to 3 * 40 = 120, so the resistance that tripped the detection is normal again
  // afterwards.
  EXPECT_EQ(device.Handle(208, {1}).data, (Bytes{1}));
  EXPECT_FLOAT_EQ(F(device.Handle(206, {1}).data, 7), 40.0f);
  // Learning advances with the status reads, not with time: three reads report 0x88 and the fourth
  // is back to 0x81. An extra read of command 207 in between would upset the count.
  for (int read = 0; read < 3; ++read) EXPECT_EQ(device.Handle(207, {1}).data[1], 0x88) << "learning " << read;
  EXPECT_EQ(device.Handle(207, {1}).data[1], 0x81) << "the new baseline learnt";
  sensor.type = 1;
  // The diagnostic is still enabled, but type 1 is a resistance thermometer and not a
  // thermocouple, which the bit 0x10 reports.
  EXPECT_EQ(device.Handle(207, {1}).data[1] & 0x10, 0x10) << "a resistance sensor configured";
}

TEST(SimulatedQ480, AcceptedUserTrimIsAppliedOverTwoStatusReads) {
  SimulatedQ480 device;
  // User calibration has to come first, as a trim under factory calibration is refused.
  device.Handle(145, {0, 1});
  // Read once before the loop, so the references in the table are all relative to the same
  // starting reading.
  const float reading = static_cast<float>(device.State().Sensor1());
  struct Case {
    float reference;
    // A correction of 1 degree is within bounds, one of 50 is excessive and sets 0x08. The last
    // row, with no correction, shows that a good trim clears the bit again, so the order of the
    // rows matters.
    std::uint8_t operationBits;
  } cases[] = {{reading + 1.0f, 0}, {reading + 50.0f, 0x08}, {reading, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reference);
    ASSERT_EQ(device.Handle(144, Cat({0, 32}, simtest::FloatBytes(c.reference))).responseCode, 0);
    // The device is busy with the trim for two status reads, both with code 8, and reports the
    // result only in the third. A host has to go on reading until the code is 0.
    EXPECT_EQ(device.Handle(48, {}).responseCode, 8);
    EXPECT_EQ(device.Handle(48, {}).responseCode, 8);
    const auto done = device.Handle(48, {});
    EXPECT_EQ(done.responseCode, 0);
    // The mask covers two bits, 0x10 besides 0x08, so the check also fails if the wrong one of
    // them is set.
    EXPECT_EQ(done.data[2] & 0x18, c.operationBits) << "excessive correction";
  }
}

TEST(SimulatedQ480, TrimDataInTheRequestedUnits) {
  SimulatedQ480 device;
  const Bytes celsius = device.Handle(142, {0, HartUnit::DegC}).data;
  // Sensor index, units and calibration mode come first, then four floats: the sensor's upper and
  // lower limits and the upper and lower trim values.
  EXPECT_EQ(celsius[0], 0);
  EXPECT_EQ(celsius[1], HartUnit::DegC);
  EXPECT_EQ(celsius[2], 0);  // factory calibration
  EXPECT_FLOAT_EQ(F(celsius, 3), 850.0f);
  EXPECT_FLOAT_EQ(F(celsius, 7), -200.0f);
  EXPECT_FLOAT_EQ(F(celsius, 11), 100.0f);
  EXPECT_FLOAT_EQ(F(celsius, 15), 0.0f);
  const Bytes kelvin = device.Handle(142, {0, HartUnit::Kelvin}).data;
  // The lower trim value of 0 degrees Celsius shows the conversion best, since it must become
  // 273.15 and a mere change of the units code would leave it at 0.
  EXPECT_NEAR(F(kelvin, 15), 273.15f, 0.01f);
}

TEST(SimulatedQ480, SensorFailureDrivesTheLoopToAlarm) {
  SimStartConfig start;
  start.process.sensor1Failed = true;
  SimulatedQ480 device(start);
  const HartReply loop = device.Handle(2, {});
  // With its sensor failed, the primary variable no longer sets the current. The loop goes to the
  // high alarm level of 21.75 mA, above the 20.5 mA at which a normal reading saturates.
  EXPECT_FLOAT_EQ(F(loop.data, 0), 21.75f);
  EXPECT_TRUE(loop.deviceStatus & HartDeviceStatus::Malfunction);
  // First good falls back to sensor 2.
  const HartReply firstGood = device.Handle(9, {5});
  EXPECT_NEAR(F(firstGood.data, 4), 22.0f, 0.05f);
}

TEST(SimulatedQ480, AdditionalStatusAndMoreStatusAvailable) {
  SimulatedQ480 device;
  EXPECT_EQ(device.Handle(48, {}).data, Bytes(9, 0));
  // Set straight in the state, as a diagnostic would do it, so that the device has something to
  // report that the host has not read yet.
  device.State().configuration.deviceSpecificStatus[2] = 0x04;
  EXPECT_TRUE(device.Handle(0, {}).deviceStatus & HartDeviceStatus::MoreStatusAvailable);
  HartReply status = device.Handle(48, {});
  EXPECT_EQ(status.data[2], 0x04);
  // Reading command 48 clears the flag in the device status, although the condition itself
  // remains. The flag means that there is news, not that a condition exists.
  EXPECT_FALSE(device.Handle(0, {}).deviceStatus & HartDeviceStatus::MoreStatusAvailable);

  // Transaction 1 sends the bytes the host holds: a difference is a warning with the data.
  status = device.Handle(48, Bytes(9, 0));
  EXPECT_EQ(status.responseCode, HartResponseCode::StatusBytesMismatch);
  EXPECT_EQ(status.data.size(), 9u);
}

TEST(SimulatedQ480, ColdStartIsReportedOnce) {
  SimStartConfig start;
  start.configuration.coldStart = true;
  SimulatedQ480 device(start);
  // The first reply carries the flag and uses it up. The two calls look alike but cannot be
  // swapped or merged.
  EXPECT_TRUE(device.Handle(0, {}).deviceStatus & HartDeviceStatus::ColdStart);
  EXPECT_FALSE(device.Handle(0, {}).deviceStatus & HartDeviceStatus::ColdStart);
}

TEST(SimulatedQ480, LookupByTagAndLongTag) {
  SimulatedQ480 device;
  EXPECT_EQ(device.Handle(11, Packed(8, "TT-480")).data.size(), 22u);
  // A device whose tag does not match stays silent instead of refusing, because the lookup goes to
  // all devices on the line and only the one meant may speak.
  EXPECT_FALSE(device.Handle(11, Packed(8, "OTHER")).answered);

  // The buffer starts as blanks and not zeros, so the text is followed by padding that the stored
  // tag need not contain.
  Bytes longTag(32, ' ');
  const std::string text = device.State().configuration.longTag;
  std::copy(text.begin(), text.end(), longTag.begin());
  EXPECT_EQ(device.Handle(21, longTag).data.size(), 22u);  // blank padding matches
  longTag[0] = 'X';
  EXPECT_FALSE(device.Handle(21, longTag).answered);
}

TEST(SimulatedQ480, AddressesItAnswersTo) {
  SimulatedQ480 device;
  EXPECT_TRUE(device.AnswersTo(HartAddress::Short(0), 0));
  EXPECT_FALSE(device.AnswersTo(HartAddress::Short(1), 0));
  // The second argument is the command number. With its own long address the device answers an
  // ordinary command such as 3; a different device id is enough for it to stay silent.
  EXPECT_TRUE(device.AnswersTo(HartAddress::FromIdentity(0x5B7E, device.State().identity.deviceId), 3));
  EXPECT_FALSE(device.AnswersTo(HartAddress::FromIdentity(0x5B7E, 0x123456), 3));
  // The broadcast address is accepted for the tag lookup, command 11, but not for command 3, which
  // several devices would otherwise answer at once.
  EXPECT_TRUE(device.AnswersTo(HartAddress::Broadcast(), 11));
  EXPECT_FALSE(device.AnswersTo(HartAddress::Broadcast(), 3));
  device.Handle(6, {12, 0});
  // The short address follows the polling address just written, with no restart in between.
  EXPECT_TRUE(device.AnswersTo(HartAddress::Short(12), 0));
}

}  // namespace
}  // namespace qv
