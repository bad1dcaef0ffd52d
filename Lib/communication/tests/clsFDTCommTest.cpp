/*
 * Drives the proxy between a fake communication DTM and a recording sink, and checks which
 * requests reach the DTM, in what order, and what the sink gets back. Requests and responses wait
 * in a queue until the event loop runs, except in direct mode (0), which sends within the call.
 * Mode 2 keeps one transaction pending at a time, mode 1 sends all of them, mode 3 lets identical
 * requests share one response, and a negative mode refuses everything. The fake's Plan sets how it
 * treats the coming transactions; NoAnswer leaves one pending so that the test can answer it by
 * hand.
 */
#include "Lib/communication/clsFDTComm.h"

#include "interfaces/dtm/IDtmStateHolder.h"
#include "Lib/communication/clsSDKCommServ.h"
#include "Lib/communication/tests/ProxyTestSupport.h"
#include "platform/sdk/SDKAsyncStatus.h"
#include "platform/sdk/SDKProtocolData.h"

namespace qv::testing {
namespace {

using ::testing::ElementsAre;

TEST_F(ProxyTest, RequestModeFromTheRegistry) {
  struct Case {
    const char* text;
    std::int32_t mode;
  };
  // A number above the highest mode is cut down to it ("7" gives 3), and text that is no number
  // gives the default 2. Negative values are kept, since they switch the proxy off.
  for (const Case& c : {Case{"7", 3}, Case{"abc", 2}, Case{"1", 1}, Case{"0", 0}, Case{"-1", -1}}) {
    SetMode(std::string(c.text));
    EXPECT_EQ(clsFDTComm::Create(loop.get())->RequestMethod(), c.mode) << c.text;
  }
  hive->DeleteValue(kDtmRegistryKey, "TransactionRequestMode");
  EXPECT_EQ(clsFDTComm::Create(loop.get())->RequestMethod(), 2);
  // Without the DTM key, the generic key is read.
  hive->DeleteKeyTree(kDtmRegistryKey);
  // This value is a DWORD while the rows above store text, so both forms have to be readable.
  hive->SetDword(std::string(kQuorvaneRegistryKey) + "HART\\DTMs\\", "TransactionRequestMode", 1);
  EXPECT_EQ(clsFDTComm::Create(loop.get())->RequestMethod(), 1);
}

TEST_F(ProxyTest, NegativeModeRefusesEveryRequest) {
  // The integer overload stores -1 as the DWORD 0xFFFFFFFF, which must be read back as a signed
  // number for the mode to count as negative.
  SetMode(-1);
  proxy = clsFDTComm::Create(loop.get());
  proxy->SetCommunicationDTM(dtm);
  EXPECT_FALSE(proxy->ConnectRequest(sink, "C-1", "", "<c/>"));
  EXPECT_FALSE(proxy->DisconnectRequest("D-1", "<d/>"));
  EXPECT_FALSE(proxy->TransactionRequest("T-1", "<t/>"));
  // Running the loop shows that the refused requests were not queued for later either.
  loop->RunUntilIdle();
  EXPECT_TRUE(dtm->Requests.empty());
  EXPECT_EQ(proxy->GetSupportedProtocols(), "");
  EXPECT_FALSE(proxy->SequenceBegin("x", "y"));
}

TEST_F(ProxyTest, ConnectGoesThroughTheQueueAndKeepsTheReference) {
  SetMode(2);
  proxy = clsFDTComm::Create(loop.get());
  proxy->SetCommunicationDTM(dtm);
  EXPECT_TRUE(proxy->ConnectRequest(sink, "C-1", "P", "<connect/>"));
  EXPECT_TRUE(dtm->Requests.empty());  // never inside the caller's call
  loop->RunUntilIdle();
  EXPECT_EQ(SentIds("connect"), std::vector<std::string>{"C-1"});
  // The proxy stands between both sides: the DTM answers to it, and the sink is given it as its
  // communication object.
  EXPECT_EQ(dtm->Callback, proxy);
  EXPECT_EQ(sink->Sink, proxy);
  ASSERT_EQ(sink->Events.size(), 1u);
  // rfind with position 0 tests for a prefix; the response document after the second bar is not
  // compared.
  EXPECT_EQ(sink->Events[0].rfind("connect|C-1|", 0), 0u);
  EXPECT_EQ(proxy->CommunicationReference(), "CR-7");
}

// The reference is read from the last connect response when it is asked for; a response without
// one, or one that is no document, leaves none.
TEST_F(ProxyTest, TheReferenceIsThatOfTheLastConnectResponse) {
  // No DTM and no connect request are needed: the responses are handed straight to the proxy, and
  // the reference is read without running the loop.
  proxy = clsFDTComm::Create(loop.get());
  const auto response = [](const std::string& reference) {
    return "<FDT><ConnectResponse communicationReference=\"" + reference + "\"/></FDT>";
  };
  proxy->OnConnectResponse("C-1", response("CR-1"));
  proxy->OnConnectResponse("C-2", response("CR-2"));
  EXPECT_EQ(proxy->CommunicationReference(), "CR-2");
  // Asked twice on purpose, because reading the reference must not use it up.
  EXPECT_EQ(proxy->CommunicationReference(), "CR-2");
  proxy->OnConnectResponse("C-3", "<FDT><ConnectResponse/></FDT>");
  EXPECT_EQ(proxy->CommunicationReference(), "");
  proxy->OnConnectResponse("C-4", response("CR-4"));
  EXPECT_EQ(proxy->CommunicationReference(), "CR-4");
  proxy->OnConnectResponse("C-5", "not a document");
  EXPECT_EQ(proxy->CommunicationReference(), "");
}

TEST_F(ProxyTest, SerialModeSendsOneRequestAtATime) {
  Connected(2);
  // With all three left unanswered, only the responses given by hand below can let the next
  // request go.
  dtm->Plan = {FakeCommDtm::Behaviour::NoAnswer, FakeCommDtm::Behaviour::NoAnswer, FakeCommDtm::Behaviour::NoAnswer};
  for (const char* id : {"T-1", "T-2", "T-3"}) proxy->TransactionRequest(id, "<t/>");
  loop->RunUntilIdle();
  EXPECT_EQ(SentIds(), std::vector<std::string>{"T-1"});
  proxy->OnTransactionResponse("T-1", "<r1/>");
  // The response itself is queued as well, so T-2 leaves only once the loop has run.
  loop->RunUntilIdle();
  EXPECT_EQ(SentIds(), (std::vector<std::string>{"T-1", "T-2"}));
  proxy->OnTransactionResponse("T-2", "<r2/>");
  loop->RunUntilIdle();
  EXPECT_EQ(SentIds(), (std::vector<std::string>{"T-1", "T-2", "T-3"}));
  EXPECT_THAT(sink->Events, ElementsAre("transaction|T-1|<r1/>", "transaction|T-2|<r2/>"));
}

TEST_F(ProxyTest, SynchronousTransactionGoesAheadOfWaitingWork) {
  Connected(2);
  dtm->Plan.assign(4, FakeCommDtm::Behaviour::NoAnswer);
  proxy->TransactionRequest("A-0", "<t/>");
  loop->RunUntilIdle();  // A-0 pending
  proxy->TransactionRequest("A-1", "<t/>");
  proxy->TransactionRequest("A-2", "<t/>");
  // Listing the id makes the sink report S-1 as synchronous. By now A-0 is pending and A-1 and A-2
  // are waiting.
  sink->Synchronous = {"S-1"};
  proxy->TransactionRequest("S-1", "<t/>");
  loop->RunUntilIdle();
  proxy->OnTransactionResponse("A-0", "<r/>");
  loop->RunUntilIdle();
  proxy->OnTransactionResponse("A-1", "<r/>");
  loop->RunUntilIdle();
  // S-1 passes A-2 but not A-1, which was first in the queue. A-2 is still waiting at the end,
  // because S-1 has no answer yet.
  EXPECT_EQ(SentIds(), (std::vector<std::string>{"A-0", "A-1", "S-1"}));
}

TEST_F(ProxyTest, OptimisedModeAnswersIdenticalRequestsFromOneResponse) {
  Connected(3);
  // One entry is enough, since T-2 and T-3 must never reach the DTM.
  dtm->Plan = {FakeCommDtm::Behaviour::NoAnswer};
  proxy->TransactionRequest("T-1", "<same/>");
  loop->RunUntilIdle();
  proxy->TransactionRequest("T-2", "<same/>");
  proxy->TransactionRequest("T-3", "<same/>");
  loop->RunUntilIdle();
  proxy->OnTransactionResponse("T-1", "<r/>");
  loop->RunUntilIdle();
  EXPECT_EQ(SentIds(), std::vector<std::string>{"T-1"});
  // The single response is repeated for each waiting request with the same text, under that
  // request's own id and in the order they were made.
  EXPECT_THAT(sink->Events, ElementsAre("transaction|T-1|<r/>", "transaction|T-2|<r/>", "transaction|T-3|<r/>"));
  EXPECT_EQ(proxy->PendingJob(), nullptr);
}

TEST_F(ProxyTest, RefusedRequestIsAnsweredEmptyAndTheNextGoes) {
  Connected(2);
  dtm->Plan = {FakeCommDtm::Behaviour::Refuse};
  proxy->TransactionRequest("T-1", "<t/>");
  proxy->TransactionRequest("T-2", "<t/>");
  loop->RunUntilIdle();
  // The fake records a request before refusing it, so T-1 counts as sent here.
  EXPECT_EQ(SentIds(), (std::vector<std::string>{"T-1", "T-2"}));
  ASSERT_EQ(sink->Events.size(), 2u);
  // Nothing follows the second bar: the caller gets an empty response instead of waiting for one
  // that cannot come.
  EXPECT_EQ(sink->Events[0], "transaction|T-1|");
  EXPECT_EQ(AnsweredIds()[1], "T-2");
}

TEST_F(ProxyTest, ResponseEndsOnlyItsOwnPendingRequest) {
  Connected(2);
  dtm->Plan.assign(2, FakeCommDtm::Behaviour::NoAnswer);
  proxy->TransactionRequest("T-1", "<t/>");
  proxy->TransactionRequest("T-2", "<t/>");
  loop->RunUntilIdle();
  proxy->OnTransactionResponse("STRAY", "<late/>");  // e.g. a second answer to an old request
  loop->RunUntilIdle();
  EXPECT_EQ(SentIds(), std::vector<std::string>{"T-1"});
  ASSERT_NE(proxy->PendingJob(), nullptr);
  EXPECT_EQ(proxy->PendingJob()->InvokeID, "T-1");
  // The stray response still reaches the sink, but it does not free the queue, so T-2 keeps
  // waiting behind T-1.
  EXPECT_THAT(sink->Events, ElementsAre("transaction|STRAY|<late/>"));
}

TEST_F(ProxyTest, DuplicateResponseIsPassedOnOnce) {
  Connected(2);
  dtm->Plan = {FakeCommDtm::Behaviour::Twice};
  proxy->TransactionRequest("T-1", "<t/>");
  proxy->TransactionRequest("T-2", "<t/>");
  loop->RunUntilIdle();
  // The second copy of T-1's answer was refused by the queue while the first waited, or came
  // after it as a stray answer; either way T-2 went out once and got its own answer.
  EXPECT_EQ(SentIds(), (std::vector<std::string>{"T-1", "T-2"}));
  const auto answered = AnsweredIds();
  EXPECT_EQ(std::count(answered.begin(), answered.end(), "T-2"), 1);
}

TEST_F(ProxyTest, SignalForAJobThatIsGoneTreatsTheFirst) {
  Connected(2);
  proxy->TransactionRequest("T-1", "<t/>");
  // The job goes before the loop has run, so the signal posted for T-1 finds no such job and takes
  // the first one waiting. T-2 is still sent only once, although its own signal follows.
  proxy->DeleteJob("T-1");
  proxy->TransactionRequest("T-2", "<t/>");
  loop->RunUntilIdle();
  EXPECT_EQ(SentIds(), std::vector<std::string>{"T-2"});
}

TEST_F(ProxyTest, DeleteJobOfThePendingRequestSendsTheNext) {
  Connected(2);
  dtm->Plan = {FakeCommDtm::Behaviour::NoAnswer};
  proxy->TransactionRequest("T-1", "<t/>");
  proxy->TransactionRequest("T-2", "<t/>");
  loop->RunUntilIdle();
  // Deleting the pending job has to free its place at once; otherwise T-2 would wait for a
  // response to a request that no longer exists.
  proxy->DeleteJob("T-1");
  loop->RunUntilIdle();
  EXPECT_EQ(SentIds(), (std::vector<std::string>{"T-1", "T-2"}));
}

TEST_F(ProxyTest, AbortForgetsThePendingRequest) {
  Connected(2);
  dtm->Plan = {FakeCommDtm::Behaviour::Abort, FakeCommDtm::Behaviour::NoAnswer, FakeCommDtm::Behaviour::NoAnswer};
  for (const char* id : {"T-1", "T-2", "T-3"}) proxy->TransactionRequest(id, "<t/>");
  loop->RunUntilIdle();
  EXPECT_EQ(sink->Events.front(), "abort|REF");
  // The abort ends T-1 and lets T-2 go. T-2 is then left unanswered, which is why T-3 is not sent.
  EXPECT_EQ(SentIds(), (std::vector<std::string>{"T-1", "T-2"}));
}

TEST_F(ProxyTest, ParallelModeSendsEveryRequest) {
  Connected(1);
  dtm->Plan.assign(3, FakeCommDtm::Behaviour::NoAnswer);
  for (const char* id : {"T-1", "T-2", "T-3"}) proxy->TransactionRequest(id, "<t/>");
  loop->RunUntilIdle();
  EXPECT_EQ(SentIds(), (std::vector<std::string>{"T-1", "T-2", "T-3"}));
  // The second request is answered first, and its response is passed on without waiting for T-1.
  proxy->OnTransactionResponse("T-2", "<r/>");
  loop->RunUntilIdle();
  EXPECT_THAT(sink->Events, ElementsAre("transaction|T-2|<r/>"));
}

// Event receiver and state holder in one object. DirectSink hands it out only as
// IFdtCommunicationEvents, so the proxy has to find the state through that same pointer.
class FakeBusinessObject : public IFdtCommunicationEvents, public IDtmStateHolder {
public:
  std::int32_t State = 10;
  std::int32_t DtmState() override { return State; }
  void SetDtmState(std::int32_t value) override { State = value; }
  void OnAbort(const std::string&) override {}
  void OnConnectResponse(const std::string&, const std::string&) override {}
  void OnDisconnectResponse(const std::string&, const std::string&) override {}
  void OnTransactionResponse(const std::string&, const std::string&) override {}
};

class DirectSink : public RecordingSink {
public:
  std::shared_ptr<FakeBusinessObject> Business = std::make_shared<FakeBusinessObject>();
  std::shared_ptr<IFdtCommunicationEvents> ProviderCommEvents() override { return Business; }
};

TEST_F(ProxyTest, DirectModeConnectsOnlyInCommunicationSet) {
  SetMode(0);
  proxy = clsFDTComm::Create(loop.get());
  proxy->SetCommunicationDTM(dtm);
  auto direct = std::make_shared<DirectSink>();
  // State 5 refuses the connect and 10 allows it; a connect that goes through moves the state on
  // to 8. The loop is never run in this test, so everything happens within the calls.
  direct->Business->State = 5;
  EXPECT_FALSE(proxy->ConnectRequest(direct, "C-1", "P", "<c/>"));
  EXPECT_TRUE(dtm->Requests.empty());
  direct->Business->State = 10;
  EXPECT_TRUE(proxy->ConnectRequest(direct, "C-2", "P", "<c/>"));
  EXPECT_EQ(direct->Business->State, 8);
  EXPECT_EQ(SentIds("connect"), std::vector<std::string>{"C-2"});
  // In direct mode the DTM answers the business object itself, and the proxy does not see the
  // responses.
  EXPECT_EQ(dtm->Callback, direct->Business);
  EXPECT_TRUE(proxy->TransactionRequest("T-1", "<t/>"));
  EXPECT_EQ(SentIds(), std::vector<std::string>{"T-1"});  // within the call
}

TEST_F(ProxyTest, StatisticsKeepTheMeanOfTheLast100) {
  TestModel model;
  auto last = model.AddVariable("__KVX__STAT_LAST_TRANS_DURATION", 2, 4);
  auto average = model.AddVariable("__KVX__STAT_TRANS_DURATION_AVERAGE", 1, 8);
  sink->Online = model.Components;
  Connected(2);
  dtm->Plan.assign(150, FakeCommDtm::Behaviour::NoAnswer);
  for (int i = 1; i <= 150; ++i) {
    const std::string id = "T-" + std::to_string(i);
    proxy->TransactionRequest(id, "<t/>");
    // The request has to be out before the clock moves; the time between sending and the response
    // is the measured duration.
    loop->RunUntilIdle();
    loop->AdvanceTime(i);  // duration i ms
    proxy->OnTransactionResponse(id, "<r/>");
    loop->RunUntilIdle();
    if (i == 1) {
      // With one value the mean is 1/1, so a window that is not yet full is divided by the number
      // of values it holds, not by 100.
      EXPECT_DOUBLE_EQ(CDbl(average->Value()), 1.0);
    }
  }
  EXPECT_EQ(CLng(last->Value()), 150);
  // Durations 51 to 150 add up to 10050, and divided by 100 that is 100.5. A mean over all 150
  // would be 75.5.
  EXPECT_DOUBLE_EQ(CDbl(average->Value()), 100.5);  // mean of 51..150
  EXPECT_TRUE(average->Available());
  EXPECT_FALSE(model.Tracer->Lines.empty());
  // The position found equals the length of the prefix, so the text starts right after
  // "TraceText|0|".
  EXPECT_EQ(model.Tracer->Lines.front().find("clsFdtComm::"), std::string("TraceText|0|").size());
}

TEST_F(ProxyTest, PendingRequestWithoutResponseStopsHoldingTheQueue) {
  Connected(2);
  proxy->SetTimeoutMs(20000);
  dtm->Plan = {FakeCommDtm::Behaviour::NoAnswer};
  proxy->TransactionRequest("T-1", "<t/>");
  proxy->TransactionRequest("T-2", "<t/>");
  loop->RunUntilIdle();
  // 19 s is still within the time-out of 20 s. The next step makes it 22 s, and T-2 goes although
  // T-1 was never answered.
  loop->AdvanceTime(19000);
  EXPECT_EQ(SentIds(), std::vector<std::string>{"T-1"});
  loop->AdvanceTime(3000);
  loop->RunUntilIdle();
  EXPECT_EQ(SentIds(), (std::vector<std::string>{"T-1", "T-2"}));
}

}  // namespace
}  // namespace qv::testing
