#include <gtest/gtest.h>

#include <optional>

#include "interfaces/dd/CommResult.h"
#include "platform/hart/DelayedResponse.h"
#include "Lib/communication/tests/CommWrapperTestSupport.h"

namespace qv::testing {
namespace {

using B = FakeCommDtm::Behaviour;

std::int32_t Published(WrapperBench& w) {
  auto variable = w.Bench.Stored("__KVX__LASTCOMMUNICATIONSTATUS");
  return variable ? CLng(variable->Value()) : -999;
}

TEST(CommWrapperTransaction, ReplyGivesResultStatusAndExactData) {
  WrapperBench w;
  w.ConnectAndCheck();
  w.Dtm->AnswerDoc = ResponseDoc("0", "64", "0102ABCD");
  w.Bench.Kernel->ExecuteCommand(w.Command3, 0);
  EXPECT_EQ(w.Wrapper->LastResult(), kCommSuccess);
  EXPECT_EQ(Published(w), 0);
  EXPECT_EQ(w.Wrapper->LastData(), (std::vector<std::uint8_t>{0x01, 0x02, 0xAB, 0xCD}));  // no trailing 0
  EXPECT_EQ(w.Wrapper->LastStatus()[2], 64);
  EXPECT_EQ(w.Wrapper->CommandsInProgressCount(), 0);
}

TEST(CommWrapperTransaction, RetriesFollowBusyTimeOutAndRetryVariable) {
  struct Case {
    bool retryVariable;
    std::int16_t retries;
    B behaviour;
    std::string busyDoc;
    std::size_t attempts;
  };
  const std::string busyWithData = ResponseDoc("32", "0", "00000001");
  const std::string busyWithout = ResponseDoc("32", "0", "");
  // Busy is tried again within the attempts whether or not the reply carried data bytes.
  for (const auto& c : {Case{false, 0, B::Answer, busyWithData, 5}, Case{true, 3, B::Answer, busyWithData, 3},
                        Case{true, 0, B::Answer, busyWithData, 1}, Case{false, 0, B::Answer, busyWithout, 5},
                        Case{true, 3, B::Answer, ResponseDoc("36", "0", ""), 3}, Case{true, 2, B::NoAnswer, "", 2}}) {
    WrapperBench w(c.retryVariable, c.retries);
    w.ConnectAndCheck();
    const auto before = w.CountRequests("transaction");
    if (c.behaviour == B::NoAnswer) {
      w.Dtm->Plan = {B::NoAnswer, B::NoAnswer, B::NoAnswer};
    } else {
      w.Dtm->AnswerDoc = c.busyDoc;
    }
    const auto start = w.Loop->Now();
    w.Bench.Kernel->ExecuteCommand(w.Command3, 0);
    EXPECT_EQ(w.CountRequests("transaction") - before, c.attempts) << c.retries;
    EXPECT_EQ(w.Wrapper->CommandsInProgressCount(), 0);
    if (c.behaviour == B::NoAnswer) {
      // Each attempt ends at the time-out (virtual time), without the sweep being needed.
      EXPECT_GE(w.Loop->Now() - start, 2 * w.Wrapper->SyncTimeout());
    } else if (c.busyDoc != busyWithData) {
      EXPECT_EQ(w.Wrapper->LastResult(), kCommFailed);
    } else {
      EXPECT_EQ(w.Wrapper->LastResult(), kCommSuccess);
    }
  }
}

TEST(CommWrapperTransaction, AReplyWakesTheSynchronousWaitWithoutTheClockMoving) {
  WrapperBench w;
  w.ConnectAndCheck();
  w.Dtm->AnswerDoc = ResponseDoc("0", "0", "0000002A");
  const auto start = w.Loop->Now();
  const auto signals = w.Gui->LifeSignals.size();
  w.Bench.Kernel->ExecuteCommand(w.Command3, 0);
  EXPECT_EQ(w.Wrapper->LastResult(), kCommSuccess);
  EXPECT_EQ(w.Loop->Now(), start);  // no 10 ms pass
  EXPECT_GT(w.Gui->LifeSignals.size(), signals);  // the passes still send their life signal
}

TEST(CommWrapperTransaction, OwnTimeOutEndsEachAttemptWithoutWaitingForTheSweep) {
  // The sweep runs every 2000 ms; with a shorter time-out every attempt must end by the wait's
  // own test, within one pass of its time-out.
  WrapperBench w(true, 2);
  w.ConnectAndCheck();
  w.Wrapper->SetSyncTimeout(300);
  w.Dtm->Plan = {B::NoAnswer, B::NoAnswer};
  const auto before = w.CountRequests("transaction");
  const auto start = w.Loop->Now();
  w.Bench.Kernel->ExecuteCommand(w.Command3, 0);
  EXPECT_EQ(w.CountRequests("transaction") - before, 2u);
  const auto elapsed = w.Loop->Now() - start;
  EXPECT_GE(elapsed, 2 * 300);
  EXPECT_LE(elapsed, 2 * (300 + CDDCommWrapper::kWaitPassMs));
  EXPECT_EQ(w.Wrapper->CommandsInProgressCount(), 0);
}

TEST(CommWrapperTransaction, NestedSynchronousTransactionsBothEndWithTheirOwnReplies) {
  // A handler that runs inside the outer wait starts a second synchronous transaction; it ends
  // first, then the outer one, and no pass sleeps on the way.
  WrapperBench w;
  w.ConnectAndCheck();
  w.Dtm->AnswerDoc = ResponseDoc("0", "0", "00000007");
  std::int32_t innerResult = -99;
  const auto before = w.CountRequests("transaction");
  w.Loop->Post([&] {
    w.Bench.Kernel->ExecuteCommand(w.Command3, 0);
    innerResult = w.Wrapper->LastResult();
  });
  const auto start = w.Loop->Now();
  w.Bench.Kernel->ExecuteCommand(w.Command3, 0);
  EXPECT_EQ(innerResult, 0);
  EXPECT_EQ(w.Wrapper->LastResult(), kCommSuccess);
  EXPECT_EQ(w.CountRequests("transaction") - before, 2u);
  EXPECT_EQ(w.Wrapper->CommandsInProgressCount(), 0);
  EXPECT_EQ(w.Loop->Now(), start);
}

TEST(CommWrapperTransaction, ATransactionAnsweredWhileAnotherWaitsLeavesThatOneItsOwnAnswer) {
  // The outer reply comes first, then a handler's transaction that the device refuses: the outer
  // transaction still ends with the status and result of its own reply.
  WrapperBench w;
  w.ConnectAndCheck();
  w.Dtm->AnswerDocs = {ResponseDoc("0", "64", "00000007"), ResponseDoc("16", "0", "")};
  std::optional<StatusBytes> innerStatus;
  w.Loop->Post([&] {
    w.Bench.Kernel->ExecuteCommand(w.Command3, 0);
    innerStatus = w.Wrapper->LastStatus();
  });
  w.Bench.Kernel->ExecuteCommand(w.Command3, 0);
  ASSERT_TRUE(innerStatus);
  EXPECT_EQ((*innerStatus)[0], 16);
  EXPECT_EQ(w.Wrapper->LastStatus(), (StatusBytes{0, 0, 64}));
  EXPECT_EQ(w.Wrapper->LastResult(), kCommSuccess);
  EXPECT_EQ(w.Wrapper->LastData(), (std::vector<std::uint8_t>{0x00, 0x00, 0x00, 0x07}));
  EXPECT_EQ(w.Wrapper->CommandsInProgressCount(), 0);
}

// The wrapper's last result and status still hold the reply before when a transaction times out:
// the kernel takes what the timed-out transaction itself left.
TEST(CommWrapperTransaction, ATimedOutTransactionFailsItsReplyVariablesWhateverTheReplyBeforeLeft) {
  WrapperBench w(true, 1);
  w.ConnectAndCheck();
  w.Dtm->AnswerDoc = ResponseDoc("0", "0", "0000002A");
  w.Bench.Kernel->ExecuteCommand(w.Command3, 0);
  ASSERT_EQ(w.Bench.Stored("digital_value")->ErrorCode(), 0);
  w.Dtm->Plan = {B::NoAnswer};
  w.Bench.Kernel->ExecuteCommand(w.Command3, 0);
  EXPECT_EQ(w.Wrapper->LastResult(), kCommSuccess);  // the reply before
  EXPECT_EQ(w.Bench.Stored("digital_value")->ErrorCode(), 128);
  EXPECT_NE(w.Bench.Stored("digital_value")->ErrorText(), "");
}

// The outer transaction's busy answer reaches its send-again decision although the transaction
// answered in its wait (the same command, the same reply items) left success in the wrapper.
TEST(CommWrapperTransaction, ABusyAnswerIsSentAgainWhenATransactionAnsweredInItsWaitSucceeded) {
  WrapperBench w;
  w.ConnectAndCheck();
  w.Dtm->AnswerDocs = {ResponseDoc("32", "0", ""), ResponseDoc("0", "0", "00000007")};
  w.Dtm->AnswerDoc = ResponseDoc("0", "0", "0000002A");
  std::optional<std::int32_t> resultAfterInner;
  std::optional<std::int32_t> codeAfterInner;
  w.Loop->Post([&] {
    w.Bench.Kernel->ExecuteCommand(w.Command3, 0);
    resultAfterInner = w.Wrapper->LastResult();
    codeAfterInner = CLng(w.Command3->Transactions()->Item(1)->Reply()->Item(1)->Variable()->Value());
  });
  const auto before = w.CountRequests("transaction");
  w.Bench.Kernel->ExecuteCommand(w.Command3, 0);
  EXPECT_EQ(resultAfterInner, kCommSuccess);
  EXPECT_EQ(codeAfterInner, 0);
  EXPECT_EQ(w.CountRequests("transaction") - before, 3u);  // outer, inner, outer again
  EXPECT_EQ(w.Wrapper->LastResult(), kCommSuccess);
  EXPECT_EQ(CLng(w.Bench.Stored("digital_value")->Value()), 42);
  EXPECT_EQ(w.Wrapper->CommandsInProgressCount(), 0);
}

// Only a channel that says its link ended ("connectionLost") makes the wrapper take it as ended,
// so that the jobs and the undos stop trying; a request lost with its connection alone does not.
TEST(CommWrapperTransaction, OnlyAChannelWhoseLinkEndedCountsAsEnded) {
  for (const auto& [kind, ended] : {std::pair{"communicationFailure", false}, std::pair{"connectionLost", true}}) {
    SCOPED_TRACE(kind);
    WrapperBench w;
    w.ConnectAndCheck();
    w.Dtm->AnswerDocs = {CommErrorDoc(std::string("communicationError=\"") + kind + "\" descriptor=\"gone\"")};
    w.Bench.Kernel->ExecuteCommand(w.Command3, 0);
    EXPECT_EQ(w.Wrapper->LastResult(), kCommNoReply);
    EXPECT_EQ(w.Wrapper->LinkEnded(), ended);
    EXPECT_EQ(w.Bench.Stored("digital_value")->ErrorText(), "gone");
  }
}

TEST(CommWrapperTransaction, RefusedSendEndsAtOnceAndLeavesNothingInProgress) {
  WrapperBench w;
  w.ConnectAndCheck();
  w.Dtm->Plan = {B::Refuse};
  w.Bench.Kernel->ExecuteCommand(w.Command3, 0);
  EXPECT_EQ(w.Wrapper->LastResult(), kCommNoReply);
  w.Pump();
  EXPECT_EQ(w.Wrapper->CommandsInProgressCount(), 0);
}

// A command that answers the tag with a response code, and the library's record of the last
// communication error.
void AddTagCommandAndLastError(TestDataModel& device) {
  device.AddVariable("__KVX__LastCommunicationError", DDTypeCode::Ascii, Variant(std::string()));
  auto command = device.AddCommand("read_tag", 13, 1);
  TestDataModel::AddTransaction(command, 0, {},
                                {TestDataModel::VarItem("response_code"), TestDataModel::VarItem("device_status"),
                                 TestDataModel::VarItem("tag")});
}

// A send the channel refused carries no status of the reply before it: the kernel records the
// refusal, not the response code of another command.
TEST(CommWrapperTransaction, ARefusedSendCarriesNoStatusOfTheReplyBefore) {
  for (const bool async : {false, true}) {
    SCOPED_TRACE(async ? "async" : "sync");
    WrapperBench w(false, 5, AddTagCommandAndLastError);
    w.ConnectAndCheck();
    w.Dtm->AnswerDoc = ResponseDoc("16", "0", "");
    const auto readTag = w.Bench.Kernel->GetCommand(DDDefinition::Create("read_tag", DDItemKind::Command));
    w.Bench.Kernel->ExecuteCommand(readTag, 0);
    const auto lastError = [&] { return w.Bench.Stored("__KVX__LastCommunicationError")->Value().ToString(); };
    ASSERT_NE(lastError().find("Access restricted"), std::string::npos) << lastError();
    const StatusBytes statusBefore = w.Wrapper->LastStatus();
    w.Dtm->Plan = {B::Refuse};
    if (async) {
      w.Bench.Kernel->AsyncExecuteCommandStart(std::make_shared<DDCommandRef>(w.Command3, 0));
    } else {
      w.Bench.Kernel->ExecuteCommand(w.Command3, 0);
    }
    w.Pump();
    EXPECT_EQ(w.Wrapper->LastResult(), kCommNoReply);
    EXPECT_EQ(lastError().find("Access restricted"), std::string::npos) << lastError();
    EXPECT_FALSE(lastError().empty());
    EXPECT_EQ(w.Bench.Stored("digital_value")->ErrorText().find("Access restricted"), std::string::npos);
    EXPECT_EQ(w.Wrapper->LastStatus(), statusBefore);  // a send failure leaves the status as it stands
    EXPECT_EQ(w.Wrapper->CommandsInProgressCount(), 0);
  }
}

TEST(CommWrapperTransaction, BadAnswersEndTheTransaction) {
  struct Case {
    B behaviour;
    std::int32_t result;
  };
  for (const auto& c : {Case{B::CommError, -4}, Case{B::Short, -1}, Case{B::Twice, 0}}) {
    WrapperBench w;
    w.ConnectAndCheck();
    w.Dtm->AnswerDoc = ResponseDoc("0", "0", "00000007");
    w.Dtm->Plan = {c.behaviour};
    w.Bench.Kernel->ExecuteCommand(w.Command3, 0);
    w.Pump();
    EXPECT_EQ(w.Wrapper->LastResult(), c.result);
    EXPECT_EQ(w.Wrapper->CommandsInProgressCount(), 0);
    EXPECT_EQ(w.CountRequests("transaction"), 2u);  // identity check + this one: not retried
  }
}

TEST(CommWrapperTransaction, DelayedResponsesSendTheSameRequestAgainWithinTheBound) {
  const std::string pendingDoc = ResponseDoc("33", "0", "000000FF");  // the data echo the request
  const std::string runningDoc = ResponseDoc("34", "0", "000000FF");
  const std::string finalDoc = ResponseDoc("0", "0", "0000002A");
  struct Case {
    std::vector<std::string> answers;  // then runningDoc
    std::size_t sends;
    std::int32_t result;
    std::int32_t value;  // of digital_value afterwards
  };
  const Case cases[] = {
      {{pendingDoc, runningDoc, finalDoc}, 3, 0, 42},
      // dead: the request again as a new one, then what it leads to
      {{ResponseDoc("35", "0", ""), pendingDoc, finalDoc}, 3, 0, 42},
      {{ResponseDoc("36", "0", "000000FF"), finalDoc}, 2, 0, 42},              // a conflict counts as busy
      {{ResponseDoc("36", "0", ""), finalDoc}, 2, 0, 42},                      // with or without data bytes
      {{pendingDoc}, static_cast<std::size_t>(kDelayedResponseSends), -1, 0},  // never ends: the bound
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answers.front());
    WrapperBench w(true, 2);  // two attempts: the delayed sends do not count as attempts
    w.ConnectAndCheck();
    const auto before = w.CountRequests("transaction");
    const auto first = w.Dtm->Requests.size();
    w.Dtm->AnswerDocs.assign(c.answers.begin(), c.answers.end());
    w.Dtm->AnswerDoc = runningDoc;
    w.Bench.Kernel->ExecuteCommand(w.Command3, 0);
    EXPECT_EQ(w.CountRequests("transaction") - before, c.sends);
    EXPECT_EQ(w.Wrapper->LastResult(), c.result);
    EXPECT_EQ(CLng(w.Bench.Stored("digital_value")->Value()), c.value);
    EXPECT_EQ(w.Wrapper->CommandsInProgressCount(), 0);
    for (std::size_t i = first + 1; i < w.Dtm->Requests.size(); ++i) {
      EXPECT_EQ(w.Dtm->Requests[i].frame, w.Dtm->Requests[first].frame);
    }
    if (c.sends == static_cast<std::size_t>(kDelayedResponseSends)) {
      EXPECT_EQ(w.Bench.Stored("digital_value")->ErrorText(),
                "The device's delayed response did not end within " + std::to_string(kDelayedResponseSends) +
                    " requests");
    }
  }
}

// A device that loses its delayed result every time is asked within the same bound of sends, and
// the failure names response code 35.
TEST(CommWrapperTransaction, ADelayedResultLostEveryTimeFailsNamingItsCodeWithinTheBound) {
  WrapperBench w(true, 2);
  w.ConnectAndCheck();
  const auto before = w.CountRequests("transaction");
  w.Dtm->AnswerDoc = ResponseDoc("35", "0", "");
  w.Bench.Kernel->ExecuteCommand(w.Command3, 0);
  EXPECT_EQ(w.CountRequests("transaction") - before, static_cast<std::size_t>(kDelayedResponseSends));
  EXPECT_EQ(w.Wrapper->LastResult(), kCommFailed);
  EXPECT_EQ(w.Bench.Stored("digital_value")->ErrorCode(), 35);
  EXPECT_EQ(w.Bench.Stored("digital_value")->ErrorText(),
            "The device lost its delayed response (response code 35) in each of " +
                std::to_string(kDelayedResponseSends) + " requests");
}

// The asynchronous path (downloads, the refresh cycle) handles delayed and busy responses as the
// synchronous one does: the same bytes again within the bound, a busy reply within the attempts,
// and the command ends once.
TEST(CommWrapperTransaction, AsyncDelayedAndBusyResponsesAreSentAgainAsTheSynchronousOnesAre) {
  const std::string pendingDoc = ResponseDoc("33", "0", "000000FF");
  const std::string runningDoc = ResponseDoc("34", "0", "000000FF");
  const std::string finalDoc = ResponseDoc("0", "0", "0000002A");
  const std::string busyDoc = ResponseDoc("32", "0", "000000FF");
  struct Case {
    std::vector<std::string> answers;  // then the last one again
    std::size_t sends;
  };
  const Case cases[] = {
      {{finalDoc}, 1},  // answered at once: how a command ends
      {{pendingDoc, runningDoc, finalDoc}, 3},
      {{pendingDoc, ResponseDoc("7", "0", "")}, 2},  // what the device finally said
      {{ResponseDoc("36", "0", "000000FF"), finalDoc}, 2},
      {{busyDoc}, 3},                               // busy in every one of its three attempts
      {{ResponseDoc("32", "0", "")}, 3},            // busy without data bytes alike
      {{ResponseDoc("35", "0", ""), finalDoc}, 2},  // a lost delayed result: asked again
      {{ResponseDoc("35", "0", "")}, static_cast<std::size_t>(kDelayedResponseSends)},
      {{pendingDoc, runningDoc}, static_cast<std::size_t>(kDelayedResponseSends)},
  };
  std::optional<std::size_t> plainEnds;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answers.front() + " " + std::to_string(c.sends));
    WrapperBench w(true, 3);
    w.ConnectAndCheck();
    const auto before = w.CountRequests("transaction");
    const auto first = w.Dtm->Requests.size();
    w.Dtm->AnswerDocs.assign(c.answers.begin(), c.answers.end() - 1);
    w.Dtm->AnswerDoc = c.answers.back();
    const auto signalsBefore = w.Gui->LifeSignals.size();
    DDCommandRefPtr reference = std::make_shared<DDCommandRef>(w.Command3, 0);
    w.Wrapper->AsyncExecuteCommand(reference);
    w.Pump(400);
    EXPECT_EQ(w.CountRequests("transaction") - before, c.sends);
    EXPECT_EQ(w.Wrapper->CommandsInProgressCount(), 0);
    std::size_t ends = 0;
    for (std::size_t i = signalsBefore; i < w.Gui->LifeSignals.size(); ++i) ends += w.Gui->LifeSignals[i].first == 3;
    if (!plainEnds) plainEnds = ends;
    EXPECT_EQ(ends, *plainEnds) << "the command ends once, as one answered at once";
    for (std::size_t i = first + 1; i < w.Dtm->Requests.size(); ++i) {
      EXPECT_EQ(w.Dtm->Requests[i].frame, w.Dtm->Requests[first].frame);
    }
  }
}

// A request value changed while the device works on a delayed response (a user's edit, a
// method's next step) is not what the device was asked: the follow-up repeats the bytes first
// sent, on the synchronous and the asynchronous path alike.
TEST(CommWrapperTransaction, ADelayedResponseIsAskedForWithTheBytesFirstSent) {
  for (const bool async : {false, true}) {
    SCOPED_TRACE(async ? "asynchronous" : "synchronous");
    auto value = MakeVar("v", DDTypeCode::Unsigned, 1, Variant(std::int32_t{7}));
    auto transaction = MakeTransaction({VarItem(value)}, {VarItem(MakeVar("response_code", DDTypeCode::Unsigned, 1)),
                                                          VarItem(MakeVar("device_status", DDTypeCode::Unsigned, 1))});
    WrapperBench w(false, 5, [&](TestDataModel& device) {
      device.AddCommand("write_v", 130, 2)->Transactions()->Add(transaction);
    });
    w.ConnectAndCheck();
    w.Dtm->AnswerDocs = {ResponseDoc("33", "0", "07"), ResponseDoc("0", "0", "")};
    const auto first = w.Dtm->Requests.size();
    // The kernel hands the asynchronous path a copy of the command, with its own transaction.
    DDCommandRefPtr reference =
        std::make_shared<DDCommandRef>(w.Bench.Kernel->GetSafeCommand(DDDefinition::Create("write_v", 1)), 0);
    const auto sent = async ? reference->Command()->Transactions()->Find(0)->Request()->Item(1)->Variable() : value;
    w.Loop->Post([&] { sent->SetValue(Variant(std::int32_t{9})); });  // changed while the device works
    if (async) {
      w.Wrapper->AsyncExecuteCommand(reference);
      w.Pump(400);
      EXPECT_EQ(w.Wrapper->CommandsInProgressCount(), 0);
    } else {
      EXPECT_FALSE(w.Wrapper->ExecuteCommand(130, transaction).answeredLocally);
    }
    EXPECT_EQ(w.Wrapper->LastResult(), kCommSuccess);
    ASSERT_EQ(w.Dtm->Requests.size(), first + 2);
    EXPECT_NE(w.Dtm->Requests[first].frame.find("byteArray=\"07\""), std::string::npos);
    EXPECT_EQ(w.Dtm->Requests[first + 1].frame, w.Dtm->Requests[first].frame);
  }
}

TEST(CommWrapperTransaction, LastResultIsPublishedOnEveryChangeAndAbortStays) {
  WrapperBench w;
  w.ConnectAndCheck();
  w.Wrapper->SetLastResult(-2);
  EXPECT_EQ(w.Wrapper->LastResult(), kCommAborted);
  EXPECT_EQ(Published(w), -2);
  w.Wrapper->ProcessOnlineState(DTMOnlineStateNoDevice);  // the state machine's -3 is published too
  EXPECT_EQ(Published(w), -3);
}

TEST(CommWrapperTransaction, WithoutChannelAnsweredLocally) {
  WrapperBench w;
  auto transaction = w.Command3->Transactions()->Item(1);
  auto code = w.Bench.Stored("response_code");
  EXPECT_TRUE(w.Wrapper->ExecuteCommand(3, transaction).answeredLocally);
  EXPECT_EQ(w.Wrapper->LastResult(), 100);
  DDCommandRefPtr reference = std::make_shared<DDCommandRef>(w.Command3, 0);
  EXPECT_FALSE(w.Wrapper->AsyncExecuteCommand(reference));
  ASSERT_FALSE(w.Gui->LifeSignals.empty());
  EXPECT_EQ(w.Gui->LifeSignals.back().first, 3);
}

TEST(CommWrapperTransaction, AsyncTransactionCompletesFromTheQueue) {
  WrapperBench w;
  w.ConnectAndCheck();
  w.Dtm->AnswerDoc = ResponseDoc("0", "0", "0000002A");
  DDCommandRefPtr reference = std::make_shared<DDCommandRef>(w.Command3, 0);
  EXPECT_FALSE(w.Wrapper->AsyncExecuteCommand(reference));
  EXPECT_EQ(w.Wrapper->CommandsInProgressCount(), 1);
  EXPECT_FALSE(w.Wrapper->IsSynchronousTransaction(w.Dtm->Requests.empty() ? "" : "x"));
  w.Pump();
  EXPECT_EQ(w.Wrapper->CommandsInProgressCount(), 0);
}

// The kernel completing an asynchronous transaction takes its outcome from the wrapper, once:
// nothing of it stays behind.
TEST(CommWrapperTransaction, AnAsynchronousTransactionsOutcomeIsTakenOnceByTheKernel) {
  WrapperBench w;
  w.ConnectAndCheck();
  w.Dtm->AnswerDoc = ResponseDoc("16", "0", "");
  const auto reference = std::make_shared<DDCommandRef>(w.Command3, 0);
  w.Bench.Kernel->AsyncExecuteCommandStart(reference);
  w.Pump();
  EXPECT_EQ(w.Bench.Stored("digital_value")->ErrorCode(), 16);
  const TransactionOutcome left = w.Wrapper->TakeAsyncOutcome(reference);
  EXPECT_EQ(left.result, kCommNoReply);
  EXPECT_EQ(left.status, (StatusBytes{0, 0, 0}));
  EXPECT_EQ(w.Wrapper->CommandsInProgressCount(), 0);
}

TEST(CommWrapperTransaction, UnrequestedResponseIsTracedAndSecondQueuedResponseRefused) {
  WrapperBench w;
  w.Wrapper->OnTransactionResponse("id-1", "<a/>");
  EXPECT_THROW(w.Wrapper->OnTransactionResponse("id-1", "<b/>"), ComError);
  w.Pump();
  EXPECT_EQ(w.Wrapper->QueuedResponseCount(), 0u);
  EXPECT_EQ(w.Gui->CountTrace("Transaction response received that was not requested. InvokID:"), 1);
}

}  // namespace
}  // namespace qv::testing
