/*
 * Checks that bit 7 of the first status byte alone decides which slot of the split status it lands
 * in.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "platform/hart/HartCodes.h"

namespace qv {
namespace {

TEST(HartCodes, FirstStatusByteIsAResponseCodeOrACommunicationErrorSummary) {
  struct Case {
    std::uint8_t first;
    std::uint8_t device;
    std::array<std::uint8_t, 3> status;
  };
  // 0x7F and 0x80 stand on either side of the boundary: the highest response code and the lowest
  // summary.
  const Case cases[] = {
      {0x00, 0x00, {0x00, 0x00, 0x00}},
      {HartResponseCode::Busy, 0x40, {32, 0x00, 0x40}},
      {0x7F, 0xFF, {0x7F, 0x00, 0xFF}},
      {HartResponseCode::CommunicationErrorFlag, 0x10, {0x00, 0x80, 0x10}},
      {HartCommError::ChannelFailure, 0x00, {0x00, 144, 0x00}},
      {0x82, 0x01, {0x00, 0x82, 0x01}},
      {0xFF, 0x80, {0x00, 0xFF, 0x80}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.first));
    EXPECT_EQ(SplitReplyStatus(c.first, c.device), c.status);
    // Works as a cross-check because a summary has bit 7 set and so is never 0.
    EXPECT_EQ(IsCommunicationErrorSummary(c.first), c.status[1] != 0);
  }
  // Values of the wider error codes that carry the summary's bit count as a summary.
  EXPECT_TRUE(IsCommunicationErrorSummary(0x180));
  // Bit 8 alone does not count, only bit 7.
  EXPECT_FALSE(IsCommunicationErrorSummary(0x100));
}

}  // namespace
}  // namespace qv
