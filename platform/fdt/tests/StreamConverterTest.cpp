// MemoryStream and StreamConverter: a byte array written into a stream comes back unchanged.

#include <gtest/gtest.h>

#include "platform/fdt/MemoryStream.h"
#include "platform/fdt/StreamConverter.h"

namespace qv {
namespace {

std::vector<std::uint8_t> Pattern(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) {
    // Without i / 256 the values would repeat every 256 bytes, as 256 * 7 is a multiple of 256.
    // With it byte 0 is 0 and byte 256 is 1.
    bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
  }
  return bytes;
}

TEST(StreamConverter, RoundTripsEmptySmallAndMultiChunkContents) {
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{65536}, std::size_t{200001}}) {
    MemoryStream stream;
    const auto bytes = Pattern(size);
    StreamConverter().WriteAll(stream, bytes);
    EXPECT_EQ(stream.Size(), size);
    // Writing leaves the position at the end, where ReadAll would find nothing; the second ReadAll
    // below shows just that.
    stream.Seek(0);
    EXPECT_EQ(StreamConverter().ReadAll(stream), bytes) << size;
    EXPECT_TRUE(StreamConverter().ReadAll(stream).empty());
  }
}

TEST(StreamConverter, ReadsFromTheCurrentPositionToTheEnd) {
  MemoryStream stream({1, 2, 3, 4, 5});
  // Reading two bytes moves the position to 2, where ReadAll then starts.
  EXPECT_EQ(stream.Read(2), (std::vector<std::uint8_t>{1, 2}));
  EXPECT_EQ(StreamConverter().ReadAll(stream), (std::vector<std::uint8_t>{3, 4, 5}));
}

TEST(MemoryStream, WritesOverwriteAndExtend) {
  MemoryStream stream({1, 2, 3});
  stream.Seek(2);
  // Starting at position 2 of three bytes, the 9 replaces the 3 and the 8 extends the stream to
  // four.
  stream.Write({9, 8});
  EXPECT_EQ(stream.Bytes(), (std::vector<std::uint8_t>{1, 2, 9, 8}));
  EXPECT_EQ(stream.Position(), 4u);
  // Seeking past the end stops at the end, 4, and leaves no gap.
  stream.Seek(100);
  EXPECT_EQ(stream.Position(), 4u);
  EXPECT_TRUE(stream.Read(10).empty());
}

}  // namespace
}  // namespace qv
