#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/fieldtypes/DDLocalValue.h"

namespace qv {
namespace {

using test::VbErrorOf;

TEST(DDLocalValueTest, StatusBytesByIndexFromZero) {
  DDLocalValue status;
  status.Dimension(3);
  EXPECT_EQ(status.Size(), 3);
  EXPECT_EQ(status.Element(0), 0);
  status.SetElement(0, 0x40);
  status.SetElement(2, 0x80);
  std::uint8_t b = 0;
  status.GetByte(2, b);
  EXPECT_EQ(b, 0x80);
  EXPECT_EQ(VbErrorOf([&] { status.Element(3); }), 9);
  EXPECT_EQ(VbErrorOf([&] { status.SetElement(-1, 1); }), 9);
  status.SetBytes({5, 0, 7});
  EXPECT_EQ(status.Element(0), 5);
  EXPECT_EQ(status.TraceText(1), "Local(3)=\"\x05\" [05 00 07]");
  status.SetBytes({1, 2, 3, 4});
  EXPECT_EQ(status.Size(), 4);
}

TEST(DDLocalValueTest, TextIsShortenedToTheSizeAtACharacterBoundary) {
  DDLocalValue text(5);
  text.SetValue("abc");
  EXPECT_EQ(text.Value(), "abc");
  EXPECT_EQ(text.Size(), 5);
  EXPECT_EQ(text.Element(3), 0);
  text.SetText("abcdefgh");
  EXPECT_EQ(text.Text(), "abcde");
  text.SetValue("abcd\xC3\xA4xyz");  // the two-byte character does not fit whole
  EXPECT_EQ(text.Value(), "abcd");
  text.SetValue("");
  EXPECT_EQ(text.Value(), "");
  EXPECT_EQ(text.Size(), 5);
}

TEST(DDLocalValueTest, ResizingKeepsContentAndUnsizedTakesTheText) {
  DDLocalValue value;
  value.SetValue("hello");
  EXPECT_EQ(value.Size(), 5);
  value.SetSize(3);
  EXPECT_EQ(value.Value(), "hel");
  value.SetSize(6);
  EXPECT_EQ(value.Value(), "hel");
  EXPECT_EQ(VbErrorOf([&] { value.SetSize(-1); }), 5);
}

}  // namespace
}  // namespace qv
