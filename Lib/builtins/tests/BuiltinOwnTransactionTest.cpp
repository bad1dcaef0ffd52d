// A method's send is judged by its own transaction: the relations its reply runs may read another
// value from the device, and what that read met is not the send's result.

#include <gtest/gtest.h>

#include <utility>

#include "Lib/builtins/tests/BuiltinTestBench.h"
#include "interfaces/dd/CommResult.h"
#include "interfaces/dtm/DTMOnlineState.h"

namespace qv::testing {
namespace {

using M = TestDataModel;

class BuiltinOwnTransactionTest : public ::testing::Test {
protected:
  BuiltinTestBench b;
  bool readTag = false;  // the next run of the relation reads the tag from the device

  FakeCommWrapper& comm() { return *b.bench.Comm; }

  void SetUp() override {
    auto& d = *b.bench.Device;
    d.AddMethod("m", "Method");
    d.AddVariable("response_code", DDTypeCode::Unsigned, Variant(std::int32_t{0}));
    d.AddVariable("device_status", DDTypeCode::Unsigned, Variant(std::int32_t{0}));
    d.AddVariable("pv", DDTypeCode::Float, Variant(0.0f));
    d.AddVariable("sv", DDTypeCode::Float, Variant(0.0f));
    d.AddVariable("tag", DDTypeCode::Ascii, Variant(std::string("TT-1")));
    d.AddVariable("__KVX__DTMOnlineState", DDTypeCode::Enumerated, Variant(std::int32_t{DTMOnlineStateConnected}),
                  true);
    auto write = d.AddCommand("write_pv", 35, DDOperation::Write);
    M::AddTransaction(write, 0, {M::VarItem("pv")},
                      {M::VarItem("response_code"), M::VarItem("device_status"), M::VarItem("pv")});
    auto read = d.AddCommand("read_tag", 13, DDOperation::Read);
    M::AddTransaction(read, 0, {}, {M::VarItem("response_code"), M::VarItem("device_status"), M::VarItem("tag")});
    d.AddRefresh("refresh_sv", {"pv"}, {"sv"});
    d.Compute["refresh_sv"] = [this](const IDDKernelPtr& kernel, const std::shared_ptr<DDItem>&) {
      if (std::exchange(readTag, false)) kernel->ReadVariable(KernelTestBench::Var("tag"));
    };
    b.bench.Load();
    b.bench.Kernel->SetAttributeReuse(AttributeReuse::Never);
  }

  struct Sent {
    std::int32_t result;
    StatusBytes status;
    bool aborted;
  };
  // Send(35) with the reply of 35 and of the nested read of 13 given.
  Sent SendWrite(FakeCommWrapper::Reply own, FakeCommWrapper::Reply nested) {
    comm().Replies[35] = std::move(own);
    comm().Replies[13] = std::move(nested);
    const int tagReads = comm().CountSent(13);
    readTag = true;
    auto lib = b.Start("m");
    auto status = BuiltinTestBench::Status();
    const std::int32_t result = lib->Send(35, status);
    EXPECT_EQ(comm().CountSent(13), tagReads + 1);  // the relation's read ran
    return {result, {status->Element(0), status->Element(1), status->Element(2)}, lib->IsAbort()};
  }
};

const FakeCommWrapper::Reply kAnswered{{Variant(0), Variant(0), Variant(1.5)}, kCommSuccess};
const FakeCommWrapper::Reply kCutShort{{Variant(0), Variant(0), Variant()}, kCommFailed};
const FakeCommWrapper::Reply kTagAnswered{{Variant(0), Variant(0), Variant("TT-9")}, kCommSuccess};
const FakeCommWrapper::Reply kTagUnanswered{{Variant(0), Variant(0)}, kCommNoReply};

TEST_F(BuiltinOwnTransactionTest, ASendWhoseOwnReplyFailedFailsThoughTheNestedReadSucceeded) {
  const Sent sent = SendWrite(kCutShort, kTagAnswered);
  EXPECT_EQ(sent.result, kCommFailed);
  EXPECT_EQ(sent.status, (StatusBytes{0, HartResponseCode::CommunicationErrorFlag, 0}));
  EXPECT_TRUE(sent.aborted);
}

TEST_F(BuiltinOwnTransactionTest, AnAnsweredSendSucceedsThoughTheNestedReadWentUnanswered) {
  const Sent sent = SendWrite(kAnswered, kTagUnanswered);
  EXPECT_EQ(sent.result, kCommSuccess);
  EXPECT_EQ(sent.status, (StatusBytes{0, 0, 0}));
  EXPECT_FALSE(sent.aborted);
}

// A nested read that found no device lost the connection for the send too: its no-device handling
// applies.
TEST_F(BuiltinOwnTransactionTest, ANestedReadThatFoundNoDeviceCountsAsTheSendsOwn) {
  comm().AfterReply = [this](std::int32_t number) {
    if (number != 13) return;
    b.bench.Db->WriteValue(KernelTestBench::Var("__KVX__DTMOnlineState"),
                           Variant(std::int32_t{DTMOnlineStateNoDevice}));
  };
  const Sent sent = SendWrite(kAnswered, kTagUnanswered);
  EXPECT_EQ(sent.result, kCommNoDevice);
  EXPECT_TRUE(sent.aborted);
}

// The run's judge reads the send from the component model once the library is gone: the send's own
// command and outcome, never the nested read's that came after it.
TEST_F(BuiltinOwnTransactionTest, TheRunRecordsAFailedSendThoughTheNestedReadSucceeded) {
  SendWrite(kCutShort, kTagAnswered);
  const MethodSend cut = b.bench.Components->MethodLastSend();
  EXPECT_EQ(cut.command, 35);
  EXPECT_EQ(cut.result, kCommFailed);
}

TEST_F(BuiltinOwnTransactionTest, TheRunRecordsAnAnsweredSendThoughTheNestedReadWentUnanswered) {
  SendWrite(kAnswered, kTagUnanswered);
  const MethodSend answered = b.bench.Components->MethodLastSend();
  EXPECT_EQ(answered.command, 35);
  EXPECT_EQ(answered.result, kCommSuccess);
  EXPECT_EQ(answered.responseCode, 0);
  EXPECT_EQ(answered.commError, 0);
}

}  // namespace
}  // namespace qv::testing
