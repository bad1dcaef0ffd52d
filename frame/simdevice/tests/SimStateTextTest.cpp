// The simulated transmitter's state as text: written and read back, with CRLF line ends as with LF,
// and refused where the text names a value the device cannot hold.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "frame/simdevice/SimDeviceState.h"
#include "frame/simdevice/SimStateText.h"
#include "frame/simdevice/SimulatedQ480.h"
#include "frame/simdevice/tests/SimTestSupport.h"
#include "platform/com/errors/ComError.h"

namespace qv {
namespace {

// Puts a carriage return before each line feed and copies the other characters as they are. The
// writer's text holds bare line feeds, so no line end comes out doubled.
std::string WithCrLf(const std::string& text) {
  std::string converted;
  for (const char c : text) converted += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return converted;
}

// A configuration whose values are hard to keep in a line-based text: the long tag holds a
// carriage return, a line feed and a backslash, which must not end the line or be lost. The
// polling address is the highest allowed, 63. The floats 90.5 and 25.5 are exact in binary, so the
// tests may compare them with plain equality.
SimConfiguration Changed() {
  SimConfiguration configuration;
  configuration.tag = "KEPT";
  configuration.longTag = "line\rbreak\nand \\ slash";
  configuration.pollingAddress = 63;
  configuration.upperRangeValue = 90.5f;
  // Units code, value and status, written in the text as three parts with slashes between them.
  // The status 0xB0 has its top bit set, which a signed byte would turn negative.
  configuration.fixedVariables[2] = SimFixedVariable{32, 25.5f, 0xB0};
  return configuration;
}

// The long tag is the critical value here: its own line break must survive the CRLF form of the
// file, where the reader drops the carriage return at a line's end but not the one inside the tag.
TEST(SimStateText, ReadsBackWhatItWroteWithEitherLineEnd) {
  const std::string text = SimConfigurationText(Changed());
  for (const std::string& kept : {text, WithCrLf(text)}) {
    SimConfiguration read;
    ASSERT_NO_THROW(ReadSimConfigurationText(kept, read));
    EXPECT_EQ(read.tag, "KEPT");
    EXPECT_EQ(read.longTag, "line\rbreak\nand \\ slash");
    EXPECT_EQ(read.pollingAddress, 63);
    EXPECT_EQ(read.upperRangeValue, 90.5f);
    // Fatal on purpose: the next two lines dereference the optional, which is undefined when it is
    // empty.
    ASSERT_TRUE(read.fixedVariables[2].has_value());
    EXPECT_EQ(read.fixedVariables[2]->value, 25.5f);
    EXPECT_EQ(read.fixedVariables[2]->status, 0xB0);
    EXPECT_FALSE(read.fixedVariables[3].has_value());
    // Writing the read state again gives the LF text for both inputs, so the line ends of the file
    // that was read leave no mark in the state.
    EXPECT_EQ(SimConfigurationText(read), text);
  }
}

// A state written before the fixed device variables were kept loads, none of them fixed; a line of
// them in another form is refused.
TEST(SimStateText, ReadsAStateWithoutFixedVariablesAndRefusesABrokenLineOfThem) {
  std::string text = SimConfigurationText(Changed());
  const auto line = text.find("fixedVariables=");
  ASSERT_NE(line, std::string::npos);
  // Takes out the line together with its line feed, hence the + 1. Without it an empty line would
  // stay behind and the test would no longer show a state that simply lacks the setting.
  text.erase(line, text.find('\n', line) + 1 - line);
  SimConfiguration read;
  ASSERT_NO_THROW(ReadSimConfigurationText(text, read));
  for (const auto& fixed : read.fixedVariables) EXPECT_FALSE(fixed.has_value());
  EXPECT_EQ(read.tag, "KEPT");
  // The three forms break different rules: an entry with two parts instead of three, three entries
  // instead of six, and a value that is no number.
  for (const char* broken : {"fixedVariables=none none 32/1 none none none", "fixedVariables=none none none",
                             "fixedVariables=none none 32/x/0 none none none"}) {
    SimConfiguration kept;
    EXPECT_THROW(
        ReadSimConfigurationText("Q480 simulated transmitter state 1\n" + std::string(broken) + "\nend\n", kept),
        ComError)
        << broken;
  }
}

// A refused text must do two things: name the line and the reason in the error, and leave the
// caller's configuration as it was. Both are checked for each row of the first table; the second
// table checks the error only.
TEST(SimStateText, RefusesWhatTheDeviceCannotHoldAndKeepsTheConfiguration) {
  // The same type serves both tables below. In the first, the text is a setting placed between
  // header and end line; in the second it is the whole state text.
  struct Case {
    const char* line;
    const char* says;
  };
  const Case cases[] = {
      {"pollingAddress=64", "line 2: pollingAddress more than the device holds (0 to 63)"},
      {"pollingAddress=99", "line 2: pollingAddress more than the device holds (0 to 63)"},
      {"tag=ABCDEFGHIJKLMNOP", "line 2: tag longer than the 8 characters the device holds"},
      {"tag=lower", "line 2: tag a character the device cannot hold, 'l' (packed ASCII: no lower case)"},
      {"tag=A\x1b[2J", "line 2: tag a character the device cannot hold, \\x1B (packed ASCII: space to '_' only)"},
      {"message=A{B", "line 2: message a character the device cannot hold, '{' (packed ASCII: space to '_' only)"},
      {"descriptor=12345678901234567", "line 2: descriptor longer than the 16 characters the device holds"},
      {"message=123456789012345678901234567890123", "line 2: message longer than the 32 characters the device holds"},
      {"longTag=123456789012345678901234567890123", "line 2: longTag longer than the 32 bytes the device holds"},
      {"pollingAddress=256", "line 2: not a value of pollingAddress"},
      {"dateMonth=13", "line 2: dateMonth outside what the device holds (1 to 12)"},
      {"dateDay=0", "line 2: dateDay outside what the device holds (1 to 31)"},
      {"dateMonth=2\r\ndateDay=30", "line 3: no date the device holds (day 30 of month 2 of 2024)"},
      {"upperRangeValue=1e400", "line 2: upperRangeValue beyond what a float holds"},
      {"lowerRangeValue=-1e-400", "line 2: lowerRangeValue beyond what a float holds"},
      {"upperRangeValue=inf", "line 2: upperRangeValue beyond what a float holds"},
      {"lowerRangeValue=-inf", "line 2: lowerRangeValue beyond what a float holds"},
      {"highAlarmLevel=INFINITY", "line 2: highAlarmLevel beyond what a float holds"},
      {"damping=1 inf 1 1 1 1", "line 2: not a value of damping"},
      {"fixedLoopCurrent=-5",
       "line 2: fixedLoopCurrent outside what the device holds (0 to leave fixed current, or "
       "3.6 to 21.75 mA)"},
      {"fixedLoopCurrent=3.5",
       "line 2: fixedLoopCurrent outside what the device holds (0 to leave fixed current, or "
       "3.6 to 21.75 mA)"},
      {"fixedLoopCurrent=22",
       "line 2: fixedLoopCurrent outside what the device holds (0 to leave fixed current, or "
       "3.6 to 21.75 mA)"},
      {"fixedLoopCurrent=nan",
       "line 2: fixedLoopCurrent outside what the device holds (0 to leave fixed current, or "
       "3.6 to 21.75 mA)"},
      {"tag=A\r\ntag=B", "line 3: tag set again (first on line 2)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    SimConfiguration configuration;
    const std::string text = std::string("Q480 simulated transmitter state 1\r\n") + c.line + "\r\nend\r\n";
    try {
      ReadSimConfigurationText(text, configuration);
      // Reached only if the reader did not throw. The failure is not fatal, so the remaining rows
      // still run.
      ADD_FAILURE() << "accepted";
    } catch (const ComError& error) {
      EXPECT_EQ(error.Description(), c.says);
    }
    // Compares the whole configuration as text with a default one. This also covers rows whose
    // first setting is good: after tag=A followed by tag=B, not even the first tag may have been
    // taken over.
    EXPECT_EQ(SimConfigurationText(configuration), SimConfigurationText(SimConfiguration()));
  }
  // A text that ends without a line end says what is wrong with it first.
  const Case whole[] = {
      {"Q480 simulated transmitter state 1\nend", "line 2: cut short (no line end)"},
      {"Q480 simulated transmitter state 1\ntag=A", "line 2: cut short (no line end)"},
      {"Q480 simulated transmitter state 1\nsensor9.type=1", "line 2: not a setting"},
      {"Q480 simulated transmitter state 1\n", "line 2: cut short (no \"end\" line)"},
      {"\x7f\x45LF\x02\x01\x01", "line 1: not a simulated transmitter state of this version"},
  };
  // Here the text goes to the reader unchanged, since the header, the end line or the last line
  // end is what these rows get wrong. The sensor9 row has two faults, an unknown setting and no
  // line end, and the unknown setting is the one reported.
  for (const auto& c : whole) {
    SCOPED_TRACE(c.line);
    SimConfiguration configuration;
    try {
      ReadSimConfigurationText(c.line, configuration);
      ADD_FAILURE() << "accepted";
    } catch (const ComError& error) {
      EXPECT_EQ(error.Description(), c.says);
    }
  }
  // At the limits the device holds them; a sensor type outside the device's list stays accepted.
  SimConfiguration configuration;
  // Day 29 of month 2 is accepted because year 124 counts from 1900 and means 2024, a leap year.
  // Not-a-number is accepted for a range value, although the table above refuses it for the fixed
  // loop current.
  ReadSimConfigurationText(
      "Q480 simulated transmitter state 1\ntag=ABCDEFGH\npollingAddress=0\ndateMonth=2\ndateDay=29\ndateYear=124\n"
      "upperRangeValue=nan\nsensor1.type=250\nfixedLoopCurrent=3.6\nend\n",
      configuration);
  EXPECT_EQ(configuration.fixedLoopCurrent, 3.6f);
  EXPECT_EQ(configuration.tag, "ABCDEFGH");
  EXPECT_EQ(configuration.dateDay, 29);
  // Not-a-number compares unequal even to itself, so an equality check would fail here.
  EXPECT_TRUE(std::isnan(configuration.upperRangeValue));
  EXPECT_EQ(configuration.sensors[0].type, 250);
  // 0 leaves fixed current mode, as command 40 takes it.
  ReadSimConfigurationText("Q480 simulated transmitter state 1\nfixedLoopCurrent=0\nend\n", configuration);
  // The same object held 3.6 mA after the read before, so the empty value comes from this read and
  // is not merely the default.
  EXPECT_FALSE(configuration.fixedLoopCurrent);
}

// A value the state file refuses is one no command lets the device hold: what a run leaves, the
// next reads back.
TEST(SimStateText, NoCommandLeavesAnInfinityTheFileRefuses) {
  const float infinity = std::numeric_limits<float>::infinity();
  using simtest::Cat;
  using simtest::FloatBytes;
  // The requests start with the sensor index 0. Command 147 then takes one float, command 175
  // four, of which A is the second and C the fourth. The other floats are finite, so the infinity
  // is the only unusual value in the request.
  struct Case {
    const char* what;
    std::uint8_t command;
    simtest::Bytes request;
  } cases[] = {
      {"degradation threshold", 147, Cat({0}, FloatBytes(infinity))},
      {"coefficient A", 175,
       Cat({0}, Cat(FloatBytes(100), Cat(FloatBytes(infinity), Cat(FloatBytes(0), FloatBytes(0)))))},
      {"coefficient C", 175,
       Cat({0}, Cat(FloatBytes(100), Cat(FloatBytes(0), Cat(FloatBytes(0), FloatBytes(-infinity)))))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SimulatedQ480 device;
    // Without this bit command 147 would be refused as not implemented, and the infinity would
    // never be looked at.
    device.State().configuration.deviceOptions |= 0x02;  // with the thermocouple degradation option
    EXPECT_NE(device.Handle(c.command, c.request).responseCode, 0);
    SimConfiguration read;
    // The response code alone would not show whether the value was stored in spite of the refusal;
    // the round trip through the text does, because the reader refuses infinities.
    EXPECT_NO_THROW(ReadSimConfigurationText(SimConfigurationText(device.State().configuration), read));
  }
}

}  // namespace
}  // namespace qv
