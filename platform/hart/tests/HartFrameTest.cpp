/*
 * Runs frames through the encoder and decoder, then damages or shortens them to reach the
 * decoder's errors, and converts hexadecimal text in both directions. Expected bytes are written
 * out by hand where the exact layout matters.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/com/errors/ComError.h"
#include "platform/hart/HartFrame.h"
#include "platform/hart/HartHexText.h"

namespace qv {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(HartFrame, EncodesAndDecodesShortAndLongFrames) {
  const Bytes request = EncodeHartRequest(HartAddress::Short(3), 0, {});
  // The address byte is 0x80 for the primary master plus polling address 3; with command and count
  // both 0, only the first two bytes shape the check byte.
  EXPECT_EQ(request, (Bytes{0x02, 0x83, 0x00, 0x00, 0x02 ^ 0x83}));

  const HartAddress address = HartAddress::FromIdentity(0x5B7E, 0x04A1C7);
  EXPECT_EQ(address.Text(), "long 1B 7E 04 A1 C7");
  const Bytes data{0x01, 0x02};
  const Bytes longRequest = EncodeHartRequest(address, 18, data);
  // Delimiter, address, command, byte count, data and check byte, in that order.
  ASSERT_EQ(longRequest.size(), 1 + 5 + 1 + 1 + 2 + 1u);
  EXPECT_EQ(longRequest[1], 0x80 | 0x1B);  // primary master bit
  HartFrameDecoding decoded = DecodeHartFrame(longRequest);
  EXPECT_EQ(decoded.error, HartFrameError::None);
  EXPECT_EQ(decoded.length, longRequest.size());
  EXPECT_TRUE(decoded.frame.address == address);
  EXPECT_EQ(decoded.frame.command, 18);
  EXPECT_EQ(decoded.frame.payload, data);
  EXPECT_FALSE(decoded.frame.IsReply());

  const Bytes reply = EncodeHartReply(address, 18, 0, 0x40, data);
  decoded = DecodeHartFrame(reply);
  EXPECT_EQ(decoded.frame.delimiter, HartDelimiter::LongReply);
  EXPECT_EQ(decoded.frame.payload, (Bytes{0x00, 0x40, 0x01, 0x02}));

  Bytes corrupt = reply;
  // Index 8 is the first status byte, after delimiter, five address bytes, command and count. One
  // flipped bit is enough to upset the XOR.
  corrupt[8] ^= 0x01;
  EXPECT_EQ(DecodeHartFrame(corrupt).error, HartFrameError::BadCheckByte);
  EXPECT_EQ(DecodeHartFrame(Bytes(reply.begin(), reply.end() - 1)).error, HartFrameError::Incomplete);
  EXPECT_EQ(DecodeHartFrame(Bytes{0x45, 0, 0, 0}).error, HartFrameError::BadDelimiter);
  // A request with a single data byte is valid, as the two-byte minimum holds for replies only.
  EXPECT_EQ(DecodeHartFrame(EncodeHartRequest(HartAddress::Short(0), 1, Bytes{9})).error, HartFrameError::None);
  // The check byte is correct (0x06 ^ 0x80 = 0x86), so the missing status is the only thing left
  // to report.
  const Bytes noStatus{0x06, 0x80, 0x00, 0x00, 0x86};
  EXPECT_EQ(DecodeHartFrame(noStatus).error, HartFrameError::MissingStatus);
  const Bytes oneStatusByte{0x06, 0x80, 0x00, 0x01, 0x00, 0x06 ^ 0x80 ^ 0x01};
  EXPECT_EQ(DecodeHartFrame(oneStatusByte).error, HartFrameError::MissingStatus);
  // One byte past the largest payload the byte count can express.
  EXPECT_THROW(EncodeHartRequest(address, 1, Bytes(256, 0)), ComError);
}

TEST(HartHexText, BytesToTextAndBack) {
  const Bytes bytes{0x0A, 0x1F, 0x00, 0xFF};
  EXPECT_EQ(HartHexText(bytes), "0A1F00FF");
  EXPECT_EQ(HartHexText(bytes, ' '), "0A 1F 00 FF");
  EXPECT_EQ(HartHexText(Bytes{}), "");
  EXPECT_EQ(ParseHartHexText("0a1F00ff"), bytes);
  EXPECT_EQ(ParseHartHexText(" 0A 1F\t00\r\nFF "), bytes);  // blanks anywhere
  EXPECT_EQ(ParseHartHexText("0 A"), (Bytes{0x0A}));
  EXPECT_EQ(ParseHartHexText(""), Bytes{});
  // An odd number of digits, then characters that are neither digits nor blanks, a control
  // character among them.
  for (const char* bad : {"0A1", "0X", "0A-1F", "G0", "0A\x01"}) EXPECT_FALSE(ParseHartHexText(bad)) << bad;
  EXPECT_EQ(HexDigitValue('f'), 15);
  EXPECT_EQ(HexDigitValue('g'), -1);
}

}  // namespace
}  // namespace qv
