// The marks of a cell's arguments: a mark stands for a path only as a word of its own, so that a
// path already in the arguments keeps its letters whatever its temporary folder is called.

#include <gtest/gtest.h>

#include "frame/tests/exitcodes/ProgramCells.h"

namespace qv::testing {
namespace {

TEST(CellMarks, OnlyAMarkStandingAsAWordIsReplaced) {
  const struct Case {
    const char* arguments;
    const char* quoted;
    const char* plain;
  } cases[] = {
      {"compare DS", "compare '/c/q.ds'", "compare /c/q.ds"},
      {"upload -o DIR/new.ds", "upload -o '/c'/new.ds", "upload -o /c/new.ds"},
      {"DS DIR", "'/c/q.ds' '/c'", "/c/q.ds /c"},
      // The random part of a temporary folder's name, a method's name, a word of a value.
      {"method m --answers '/tmp/qv-test-aDSbDIR/answers'", "method m --answers '/tmp/qv-test-aDSbDIR/answers'",
       "method m --answers '/tmp/qv-test-aDSbDIR/answers'"},
      {"--answers /tmp/qv-test-DSxy/a", "--answers /tmp/qv-test-DSxy/a", "--answers /tmp/qv-test-DSxy/a"},
      {"method METHOD_DS DSX XDS", "method METHOD_DS DSX XDS", "method METHOD_DS DSX XDS"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const std::vector<std::pair<std::string, std::string>> marks{{"DS", "/c/q.ds"}, {"DIR", "/c"}};
    EXPECT_EQ(WithMarksReplaced(c.arguments, marks, true), c.quoted);
    EXPECT_EQ(WithMarksReplaced(c.arguments, marks, false), c.plain);
  }
}

// A value that holds its own mark is put in once.
TEST(CellMarks, AValueHoldingItsMarkIsNotReplacedAgain) {
  EXPECT_EQ(WithMarksReplaced("a DIR b DIR", {{"DIR", "/tmp/x DIR"}}, false), "a /tmp/x DIR b /tmp/x DIR");
}

}  // namespace
}  // namespace qv::testing
