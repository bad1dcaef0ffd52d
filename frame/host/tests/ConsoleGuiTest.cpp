// The console stand-in of the GUI manager asks the error handler before it prints an evaluation
// error, as the kernel relies on when it tries commands silently.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>

#include "frame/host/ConsoleGui.h"
#include "interfaces/testing/MockDDErrorHandler.h"
#include "platform/com/errors/ComError.h"

namespace qv {
namespace {

using ::testing::Return;
using ::testing::Throw;

TEST(ConsoleGui, AnEvaluationErrorIsPrintedUnlessTheErrorHandlerTakesIt) {
  const struct {
    const char* what;
    bool withHandler;
    std::optional<std::int32_t> answer;  // none: the handler raises
    bool printed;
  } cases[] = {
      {"no handler", false, 0, true},
      {"handler takes it", true, 1, false},
      {"handler takes it, more bits set", true, 3, false},
      {"handler leaves it", true, 0, true},
      {"handler leaves it, even answer", true, 2, true},
      {"handler raises", true, std::nullopt, true},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    ConsoleGui gui(&out);
    if (c.withHandler) {
      auto handler = std::make_shared<::testing::StrictMock<testing::MockDDErrorHandler>>();
      if (c.answer)
        EXPECT_CALL(*handler, EvaluationError("x.dd: 12, 34: reference evaluates to Nothing")).WillOnce(Return(*c.answer));
      else
        EXPECT_CALL(*handler, EvaluationError(::testing::_)).WillOnce(Throw(ComError(5, "handler", "failed")));
      gui.SetErrorHandler(handler);
    }
    gui.EvaluationError("x.dd: 12, 34: reference evaluates to Nothing");
    EXPECT_EQ(out.str(), c.printed ? "error: x.dd: 12, 34: reference evaluates to Nothing\n" : "") << c.what;
  }
}

}  // namespace
}  // namespace qv
