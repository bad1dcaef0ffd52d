// The text of evaluation-error reports: source path, padded line and column, text.

#include <gtest/gtest.h>

#include "devicemodel/framework/EvaluationError.h"

namespace qv {
namespace {

TEST(EvaluationErrorTest, MessagesPadLineAndColumnAndKeepBackslashPairs) {
  struct Case {
    SourcePosition position;
    const char* text;
    std::string expected;
  };
  const Case cases[] = {
      {{DDSource::MenusBasic, 480, 48}, EvalText::kNothing,
       "C:/VUV_UZO_zevez/Divisions/thornvale_measurement/temperature/hart/Q480/6.2/src/5B7E0602menus_basic.dd: 480, "
       "48: reference evaluates to Nothing"},
      {{DDSource::CommonPractice, 2616, 53}, EvalText::kMustBeVariable,
       R"(00\\03\\0902\\Common9.ddl:2616, 53: reference must evaluate to variable)"},
      {{DDSource::Main, 505, 73}, EvalText::kNothing,
       R"(C:\\VUV_UZO_zevez\\Divisions\\thornvale_measurement\\temperature\\hart\\Q480\\6.2\\src\\5B7E0602main.ddl: 505, 73: reference evaluates to Nothing)"},
      {{DDSource::Universal, 9, 5}, EvalText::kMustBeMenuEntry,
       R"(00\\02\\0702\\Univ7.ddl:   9,  5: reference must evaluate to variables, menus, edit displays, or methods )"},
      {{DDSource::Relations, 12345, 1234}, EvalText::kMustBeVariables,
       "C:/VUV_UZO_zevez/Divisions/thornvale_measurement/temperature/hart/Q480/6.2/src/"
       "5B7E0602relations.dd:12345,1234: reference must evaluate to variables"},
  };
  for (const auto& c : cases) EXPECT_EQ(EvaluationMessage(c.position, c.text), c.expected);
  EXPECT_EQ(std::string(SourcePath(DDSource::Main)).find("C:\\\\VUV_UZO_zevez\\\\Divisions"), 0u);
  EXPECT_EQ(std::string(EvalText::kMustBeMenuEntry).back(), ' ');
}

}  // namespace
}  // namespace qv
