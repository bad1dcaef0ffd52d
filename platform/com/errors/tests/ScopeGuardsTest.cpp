#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/com/errors/Boundary.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/ScopeGuards.h"

namespace qv {
namespace {

// Runs body inside a scope holding both guards; what each did, however the scope was left.
struct GuardRun {
  int exits = 0;
  int failures = 0;

  template <class Body>
  void Run(Body body) {
    const ScopeExit exit([&] { ++exits; });
    const ScopeFailure failure([&] { ++failures; });
    body();
  }
};

TEST(ScopeGuards, ExitRunsAlwaysFailureOnlyWhenAnErrorLeavesTheScope) {
  GuardRun normal;
  normal.Run([] {});
  EXPECT_EQ(normal.exits, 1);
  EXPECT_EQ(normal.failures, 0);

  GuardRun failed;
  EXPECT_THROW(failed.Run([] { throw ComError(E_FAIL, "", "x"); }), ComError);
  EXPECT_EQ(failed.exits, 1);
  EXPECT_EQ(failed.failures, 1);
}

TEST(ScopeGuards, AFailureGuardMadeWhileUnwindingOnlyFiresForItsOwnScope) {
  GuardRun inner;
  struct Unwinder {
    GuardRun* run;
    ~Unwinder() { run->Run([] {}); }  // a scope left normally during another error's unwinding
  };
  EXPECT_THROW(
      {
        Unwinder unwinder{&inner};
        throw std::runtime_error("outer");
      },
      std::runtime_error);
  EXPECT_EQ(inner.exits, 1);
  EXPECT_EQ(inner.failures, 0);
}

TEST(Boundary, DescribesWhatItSwallowed) {
  EXPECT_FALSE(CatchAtBoundary([] {}));
  EXPECT_EQ(CatchAtBoundary([] { throw std::runtime_error("disk full"); }).value_or(""), "disk full");
  const auto com = CatchAtBoundary([] { throw ComError(E_FAIL, "Source", "refused"); });
  ASSERT_TRUE(com);
  EXPECT_NE(com->find("refused"), std::string::npos);
  EXPECT_EQ(CatchAtBoundary([] { throw 42; }).value_or(""), "unknown error");
}

}  // namespace
}  // namespace qv
