// A method's send is judged by its own transaction: the relations its reply runs may read another
// value from the device, and what that read met is not the send's result.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "Lib/builtins/tests/BuiltinTestBench.h"
#include "Lib/kernel/CommandAttributeCache.h"
#include "interfaces/dd/CommResult.h"
#include "interfaces/dtm/DTMOnlineState.h"

namespace qv::testing {
namespace {

using M = TestDataModel;

// Command 35 whose refresh relation reads `tag` through command 13, on a bench of its own: the
// relation is computed for the first time on it.
class WriteWithNestedRead {
public:
  BuiltinTestBench b;
  bool readTag = false;  // the next run of the relation reads the tag from the device

  explicit WriteWithNestedRead(AttributeReuse reuse) {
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
    b.bench.Kernel->SetAttributeReuse(reuse);
  }

  FakeCommWrapper& comm() { return *b.bench.Comm; }

  struct Sent {
    std::int32_t result;
    StatusBytes status;
    bool aborted;
    bool outcomeUnknown;
    int nestedReads;  // commands 13 the send's relation sent
  };
  // Send(35) with the reply of 35 and of the nested read of 13 given (none: unanswered).
  Sent SendWrite(std::optional<FakeCommWrapper::Reply> own, FakeCommWrapper::Reply nested) {
    comm().Replies.erase(35);
    if (own) comm().Replies[35] = std::move(*own);
    comm().Replies[13] = std::move(nested);
    readTag = true;
    const int tagReads = comm().CountSent(13);
    auto lib = b.Start("m");
    auto status = BuiltinTestBench::Status();
    const std::int32_t result = lib->Send(35, status);
    return {result,
            {status->Element(0), status->Element(1), status->Element(2)},
            lib->IsAbort(),
            lib->OutcomeUnknown(),
            comm().CountSent(13) - tagReads};
  }
};

class BuiltinOwnTransactionTest : public ::testing::Test {
protected:
  WriteWithNestedRead w{AttributeReuse::Never};
  BuiltinTestBench& b = w.b;

  FakeCommWrapper& comm() { return w.comm(); }

  using Sent = WriteWithNestedRead::Sent;
  Sent SendWrite(FakeCommWrapper::Reply own, FakeCommWrapper::Reply nested) {
    const Sent sent = w.SendWrite(std::move(own), std::move(nested));
    EXPECT_EQ(sent.nestedReads, 1);  // the relation's read ran
    return sent;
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

// A reply the device gave runs the relation, and its read of the tag went out, so that a row judges
// the send with the nested read behind it. An unanswered send runs none for its reply: whether the
// tag is read on its way depends on the attribute reuse and on an earlier answer holding the tag, so
// those rows assert nothing of it.
void ExpectTheNestedRead(const WriteWithNestedRead::Sent& sent, bool reads) {
  if (reads) {
    EXPECT_EQ(sent.nestedReads, 1) << "the relation's read of the tag was not sent";
  }
}

// The status bytes a method gets are its own send's, whatever a nested read met; a send without a
// reply shows the no-reply value (communication status 0x80), never an earlier reply's.
TEST(BuiltinOwnStatusTest, TheStatusBytesAreTheSendsOwn) {
  using R = FakeCommWrapper::Reply;
  const R answered{{Variant(0), Variant(0), Variant(1.5)}, kCommSuccess};
  const R tagAnswered{{Variant(0), Variant(0), Variant("TT-9")}, kCommSuccess};
  const R tagRefused{{Variant(16), Variant(0)}, kCommFailed};
  const R tagCommError{{Variant(0x82), Variant(0)}, kCommNoReply};
  const R tagMalfunction{{Variant(0), Variant(0x80), Variant("TT-9")}, kCommSuccess};
  const R writeProtected{{Variant(7), Variant(0)}, kCommFailed};
  const R refused{{Variant(16), Variant(0)}, kCommFailed};
  const R commError{{Variant(0x82), Variant(0)}, kCommNoReply};
  struct Send {
    std::optional<R> own;
    R nested;
    bool reads;  // the reply runs the relation (see ExpectTheNestedRead)
  };
  struct Case {
    const char* name;
    std::vector<Send> before;  // sends of the same run before the one judged
    Send judged;
    std::int32_t result;
    StatusBytes status;
    bool aborted;
  } cases[] = {
      {"nested refused 16", {}, {answered, tagRefused, true}, kCommSuccess, {0, 0, 0}, false},
      {"nested communication error", {}, {answered, tagCommError, true}, kCommSuccess, {0, 0, 0}, false},
      {"nested device malfunction", {}, {answered, tagMalfunction, true}, kCommSuccess, {0, 0, 0}, false},
      {"own write protect, nested answered", {}, {writeProtected, tagAnswered, true}, kCommFailed, {7, 0, 0}, false},
      {"own refused 16, nested answered", {}, {refused, tagAnswered, true}, kCommFailed, {16, 0, 0}, true},
      {"own unanswered after a refused one",
       {{refused, tagAnswered, true}},
       {std::nullopt, tagAnswered, false},
       kCommNoReply,
       {0, HartResponseCode::CommunicationErrorFlag, 0},
       true},
      {"own unanswered after a refused one whose nested read was refused",
       {{refused, tagRefused, true}},
       {std::nullopt, tagAnswered, false},
       kCommNoReply,
       {0, HartResponseCode::CommunicationErrorFlag, 0},
       true},
      {"own unanswered after a communication error",
       {{commError, tagAnswered, true}},
       {std::nullopt, tagAnswered, false},
       kCommNoReply,
       {0, HartResponseCode::CommunicationErrorFlag, 0},
       true},
  };
  for (const AttributeReuse reuse : {AttributeReuse::Never, AttributeReuse::WhenUnchanged}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (reuse == AttributeReuse::Never ? " (reuse never)" : " (reuse when unchanged)"));
      WriteWithNestedRead w(reuse);
      for (const auto& send : c.before) ExpectTheNestedRead(w.SendWrite(send.own, send.nested), send.reads);
      const auto sent = w.SendWrite(c.judged.own, c.judged.nested);
      ExpectTheNestedRead(sent, c.judged.reads);
      EXPECT_EQ(sent.result, c.result);
      EXPECT_EQ(sent.status, c.status);
      EXPECT_EQ(sent.aborted, c.aborted);
    }
  }
}

// A write that may have been taken is one the device's own reply neither confirmed nor refused:
// unanswered or answered by a reply that could not be read (a reply cut short too, which the
// program tables show). A request that never went out, because the link had ended, was not taken.
TEST(BuiltinOwnStatusTest, TheOutcomeIsUnknownOnlyWhereNoReplyOfTheDeviceJudgedTheRequest) {
  using R = FakeCommWrapper::Reply;
  const R tagAnswered{{Variant(0), Variant(0), Variant("TT-9")}, kCommSuccess};
  const struct Case {
    const char* name;
    std::optional<R> own;
    bool linkEnded;
    bool unknown;
    bool reads;  // the reply runs the relation (see ExpectTheNestedRead)
  } cases[] = {
      {"answered", R{{Variant(0), Variant(0), Variant(1.5)}, kCommSuccess}, false, false, true},
      {"refused 16", R{{Variant(16), Variant(0)}, kCommFailed}, false, false, true},
      {"write protected", R{{Variant(7), Variant(0)}, kCommFailed}, false, false, true},
      {"unanswered", std::nullopt, false, true, false},
      {"a reply that could not be read", R{{Variant(0), Variant(0x90)}, kCommNoReply}, false, true, true},
      {"unanswered, the link ended before", std::nullopt, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteWithNestedRead w(AttributeReuse::Never);
    w.comm().Ended = c.linkEnded;
    const auto sent = w.SendWrite(c.own, tagAnswered);
    ExpectTheNestedRead(sent, c.reads);
    EXPECT_EQ(sent.outcomeUnknown, c.unknown);
  }
}

}  // namespace
}  // namespace qv::testing
