#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/registry/RegistryText.h"

namespace qv {
namespace {

TEST(RegistryTextTest, Utf16LittleEndianBothWays) {
  std::vector<std::uint8_t> bytes{0x01};  // appended behind what is there
  AppendUtf16Le("A\xE2\x82\xAC\xF0\x9F\x98\x80\xFF", bytes);
  const std::vector<std::uint8_t> expected{0x01, 0x41, 0x00, 0xAC, 0x20, 0x3D, 0xD8,
                                           0x00, 0xDE, 0xFD, 0xFF};
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(Utf16LeToUtf8(bytes.data() + 1, bytes.size() - 1), "A\xE2\x82\xAC\xF0\x9F\x98\x80\xEF\xBF\xBD");
  // A lone surrogate becomes U+FFFD; a trailing odd byte is left out.
  const std::uint8_t lone[] = {0x00, 0xDC, 0x42, 0x00, 0x7A};
  EXPECT_EQ(Utf16LeToUtf8(lone, sizeof lone), "\xEF\xBF\xBD" "B");
  EXPECT_EQ(Utf16LeToUtf8(nullptr, 0), "");
}

}  // namespace
}  // namespace qv
