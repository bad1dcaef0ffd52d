// The plain builtins of a method run: each makes exactly its builtin call and returns its result,
// with the locals handed over only before PutMessage and without any abort test of its own.

#include <gtest/gtest.h>

#include <functional>

#include "devicemodel/methods/run/MethodRun.h"
#include "devicemodel/tests/FakeModel.h"
#include "interfaces/testing/MockDDBuiltinLib.h"
#include "platform/fieldtypes/DDLocalValue.h"

namespace qv {
namespace {

using testing::FakeModel;
using Lib = ::testing::StrictMock<testing::MockDDBuiltinLib>;
using ::testing::_;
using ::testing::Eq;
using ::testing::Return;

TEST(MethodRunTest, PlainBuiltinsMakeOnlyTheirCallAndReturnItsResult) {
  const auto status = MethodRun::CharArray(3);
  const auto moreStatus = MethodRun::CharArray(25);
  struct Case {
    const char* builtin;
    bool handsOver;  // SetCurrentMethodState comes first
    std::function<void(Lib&)> expect;
    std::function<std::int32_t(MethodRun&)> call;
    std::int32_t result;
  };
  const Case cases[] = {
      {"SendTrans", false, [&](Lib& lib) { EXPECT_CALL(lib, SendTrans(207, 3, Eq(status))).WillOnce(Return(2)); },
       [&](MethodRun& run) { return run.SendTrans(207, 3, status); }, 2},
      {"SendCommandTrans", false, [](Lib& lib) { EXPECT_CALL(lib, SendCommandTrans(140, 1)).WillOnce(Return(5)); },
       [](MethodRun& run) { return run.SendCommandTrans(140, 1); }, 5},
      {"GetMoreStatus", false,
       [&](Lib& lib) { EXPECT_CALL(lib, GetMoreStatus(Eq(status), Eq(moreStatus))).WillOnce(Return(1)); },
       [&](MethodRun& run) { return run.GetMoreStatus(status, moreStatus); }, 1},
      {"DisplayXmtrStatus", false,
       [](Lib& lib) { EXPECT_CALL(lib, DisplayXmtrStatus("device_specific_status_2", 16)); },
       [](MethodRun& run) {
         run.DisplayXmtrStatus("device_specific_status_2", 16);
         return 0;
       },
       0},
      {"PutMessage", true, [](Lib& lib) { EXPECT_CALL(lib, PutMessage("|en|Calculating...", _)); },
       [](MethodRun& run) {
         run.PutMessage("|en|Calculating...");
         return 0;
       },
       0},
      {"Abort", false, [](Lib& lib) { EXPECT_CALL(lib, Abort(true)); },
       [](MethodRun& run) {
         run.Abort(true);
         return 0;
       },
       0},
  };

  FakeModel m;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.builtin);
    auto lib = std::make_shared<Lib>();
    {
      ::testing::InSequence order;
      if (c.handsOver) {
        EXPECT_CALL(*lib, SetCurrentMethodState(_)).WillOnce([](const CollectionPtr& state) {
          EXPECT_EQ(state->Item(Variant("number")).ToLong(), 7);
        });
      }
      c.expect(*lib);
    }
    // The builtin never asks for the abort flag: the body checks where its method does.
    EXPECT_CALL(*lib, IsAbort()).Times(0);
    m.components->BuiltinFactory = [&](const DDObjectPtr&, const std::string&) { return lib; };
    DDObjectPtr context;
    MethodRun run(m.kernel, m.components, "plain", context, false);
    std::int32_t number = 7;
    run.Locals({Local("number", number)});
    EXPECT_EQ(c.call(run), c.result);
    ::testing::Mock::VerifyAndClearExpectations(lib.get());
  }
}

}  // namespace
}  // namespace qv
