// A DTM message on the console: its lines one under the other, the later ones indented.

#include <gtest/gtest.h>

#include "frame/host/common/ReadableDtmMessage.h"

namespace qv {
namespace {

// Blank lines vanish wherever they fall: the three line ends in a row after "Reason" become one
// break, and the line end after "lines" adds nothing to the result. Both CRLF and bare LF split a
// line, and a plain LF is written back. The first line stays unindented, the later ones get two
// spaces, and an empty message stays empty.
TEST(ReadableDtmMessage, EveryLineOfItsOwnAndNoEmptyOnes) {
  const struct {
    const char* message;
    const char* shown;
  } cases[] = {
      {"Download Failed!", "Download Failed!"},
      {"Download Failed!\r\nMessage (message): Access restricted",
       "Download Failed!\n  Message (message): Access restricted"},
      {"One or more parameter values were not written to the device:\r\nParameter Name, Reason\r\n\r\n\r\n"
       "Tag, Access restricted\r\nMessage, Communication Error\r\n\r\nThe device might be in a non-consistent "
       "state;\r\nplease repeat the download.",
       "One or more parameter values were not written to the device:\n  Parameter Name, Reason\n  Tag, Access "
       "restricted\n  Message, Communication Error\n  The device might be in a non-consistent state;\n  please "
       "repeat the download."},
      {"unix\nlines\n", "unix\n  lines"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadableDtmMessage(c.message), c.shown) << c.message;
}

}  // namespace
}  // namespace qv
