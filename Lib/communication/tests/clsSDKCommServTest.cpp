/*
 * Checks the SDK's communication server, which shares the proxy's queue and connection with the
 * wrapper's own requests. Each SDK request carries a status object that moves from Queued to
 * Finished, Failed or Cancelled, and its answer goes there and not to the sink. Exclusive access
 * makes the proxy suspend the jobs of other users until the holder releases it, detaches or lets
 * the time-out pass. The tests run the loop between a request and its result, since refusals found
 * at once are the only ones reported within the call.
 */
#include "Lib/communication/clsSDKCommServ.h"

#include "Lib/communication/tests/ProxyTestSupport.h"
#include "platform/com/errors/ComError.h"
#include "platform/sdk/SDKAsyncStatus.h"
#include "platform/sdk/SDKProtocolData.h"

namespace qv::testing {
namespace {

using ::testing::ElementsAre;

class SdkServerTest : public ProxyTest {
protected:
  std::shared_ptr<clsSDKCommServ> Server() {
    // The proxy hands out a general server interface; the cast gives null if it ever creates
    // another class.
    return std::dynamic_pointer_cast<clsSDKCommServ>(proxy->CreateCommServer());
  }
  std::shared_ptr<SDKAsyncStatus> Send(const std::shared_ptr<clsSDKCommServ>& server, std::int32_t command,
                                       ISDKProtocolData::Bytes bytes = {}) {
    // The status is returned before the loop runs, so a test can still see it queued or cancel it
    // before it is sent.
    auto status = std::make_shared<SDKAsyncStatus>();
    server->AsynchronousTransaction(status, std::make_shared<SDKProtocolData>(command, std::move(bytes)));
    return status;
  }
  std::shared_ptr<SDKAsyncStatus> Exclusive(const std::shared_ptr<clsSDKCommServ>& server) {
    auto status = std::make_shared<SDKAsyncStatus>();
    server->RequestExclusive(status);
    return status;
  }
};

TEST_F(SdkServerTest, RequestDocumentIsByteExact) {
  // Each byte becomes two upper-case hex digits, so 01 02 0A gives "01020A", and every line ends
  // in CR LF.
  EXPECT_EQ(clsSDKCommServ::BuildRequestDocument("CR-7", 3, {0x01, 0x02, 0x0A}),
            "<?xml version=\"1.0\"?>\r\n"
            "<FDT xmlns=\"x-schema:FDTHARTCommunicationSchema.xml\" xmlns:fdt=\"x-schema:FDTDataTypesSchema.xml\">\r\n"
            "<DataExchangeRequest commandNumber=\"3\" communicationReference=\"CR-7\">\r\n"
            "<fdt:CommunicationData byteArray=\"01020A\"/>\r\n"
            "</DataExchangeRequest>\r\n"
            "</FDT>\r\n");
  // Without data the byteArray attribute stays, but empty. The reference is escaped, so an
  // ampersand and a quote cannot break the attribute.
  const std::string empty = clsSDKCommServ::BuildRequestDocument("a&\"b", 1000, {});
  EXPECT_NE(empty.find("byteArray=\"\""), std::string::npos);
  EXPECT_NE(empty.find("commandNumber=\"1000\" communicationReference=\"a&amp;&quot;b\""), std::string::npos);
}

TEST_F(SdkServerTest, AsynchronousTransactionIsAnswered) {
  Connected(2);
  dtm->AnswerDoc = ResponseDoc("8", "0", "0A0B");
  auto server = Server();
  auto status = Send(server, 1, {0x07});
  EXPECT_EQ(status->State(), SDKAsyncState::Queued);
  loop->RunUntilIdle();
  ASSERT_EQ(dtm->Requests.size(), 1u);
  EXPECT_NE(dtm->Requests[0].frame.find("communicationReference=\"CR-7\""), std::string::npos);
  EXPECT_EQ(status->State(), SDKAsyncState::Finished);
  EXPECT_TRUE(status->Success());
  auto data = std::dynamic_pointer_cast<ISDKProtocolData>(status->WorkerData());
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->ResponseBytes(), (ISDKProtocolData::Bytes{0x0A, 0x0B}));
  // Response code 8 is handed on with the data and does not turn the request into a failure.
  EXPECT_EQ(data->ResponseCode(), 8);
  EXPECT_TRUE(sink->Events.empty());  // the wrapper does not see the SDK's answer
}

TEST_F(SdkServerTest, CommunicationErrorIsNoSuccess) {
  Connected(2);
  dtm->Plan = {FakeCommDtm::Behaviour::CommError};
  auto status = Send(Server(), 1);
  loop->RunUntilIdle();
  EXPECT_FALSE(status->Success());
  EXPECT_EQ(status->State(), SDKAsyncState::Failed);
  EXPECT_EQ(status->StatusText(), "No response");
}

TEST_F(SdkServerTest, RefusedRequestIsReportedToItsCaller) {
  Connected(2);
  dtm->Plan = {FakeCommDtm::Behaviour::Refuse};
  auto status = Send(Server(), 1);
  loop->RunUntilIdle();
  EXPECT_EQ(status->State(), SDKAsyncState::Failed);
  // A refused request of the wrapper gives the sink an empty response; one from the SDK is
  // reported on its status only.
  EXPECT_TRUE(sink->Events.empty());
}

TEST_F(SdkServerTest, CancelledRequest) {
  Connected(2);
  dtm->Plan = {FakeCommDtm::Behaviour::NoAnswer};
  auto server = Server();
  auto status = Send(server, 1);
  loop->RunUntilIdle();
  // The request is already with the DTM, so it cannot be taken back. Its late response ends the
  // status as Cancelled, and the byte 01 in it is dropped.
  status->SetState(SDKAsyncState::CancelRequested);
  proxy->OnTransactionResponse(dtm->Requests[0].invokeId, ResponseDoc("0", "0", "01"));
  loop->RunUntilIdle();
  EXPECT_EQ(status->State(), SDKAsyncState::Cancelled);
  auto data = std::dynamic_pointer_cast<ISDKProtocolData>(status->WorkerData());
  EXPECT_TRUE(data->ResponseBytes().empty());
  // A request cancelled before it was sent is not sent.
  auto second = Send(server, 2);
  second->SetState(SDKAsyncState::CancelRequested);
  loop->RunUntilIdle();
  EXPECT_EQ(dtm->Requests.size(), 1u);
}

TEST_F(SdkServerTest, RefusalsOnTheStatusObject) {
  Connected(2);
  auto server = Server();
  auto status = std::make_shared<SDKAsyncStatus>();
  // A status object is passed where protocol data belongs, so no job can be made from it and the
  // refusal is there without running the loop.
  server->AsynchronousTransaction(status, std::make_shared<SDKAsyncStatus>());
  EXPECT_EQ(status->StatusText(), "Job could not be created!");
  EXPECT_EQ(status->State(), SDKAsyncState::Failed);
  EXPECT_THROW(server->SynchronousTransaction(status, nullptr), ComError);
  // From here on the server has no channel, so this must come after the checks that need one.
  server->ReleaseCommObject();
  auto noChannel = Send(server, 1);
  EXPECT_EQ(noChannel->State(), SDKAsyncState::Failed);
  auto exclusive = Exclusive(server);
  EXPECT_EQ(exclusive->StatusText(), "No connection to communication object!");
}

TEST_F(SdkServerTest, ExclusiveAccessHoldsOtherUsersBack) {
  Connected(2);
  auto a = Server();
  auto b = Server();
  auto grant = Exclusive(a);
  // The grant passes through the queue like a transaction and is only there once the loop has run.
  loop->RunUntilIdle();
  ASSERT_EQ(grant->State(), SDKAsyncState::Finished);
  ASSERT_TRUE(grant->Success());
  EXPECT_TRUE(a->Exclusive());
  auto again = Exclusive(a);
  EXPECT_EQ(again->StatusText(), "Exclusive Communication already granted");
  EXPECT_FALSE(again->Success());
  proxy->TransactionRequest("W-1", "<w/>");
  auto t = Send(b, 2);
  auto own = Send(a, 3);
  loop->RunUntilIdle();
  EXPECT_EQ(dtm->Requests.size(), 1u);  // only A's own
  EXPECT_EQ(own->State(), SDKAsyncState::Finished);
  // W-1 and B's transaction are held back as suspended jobs, while A's own, made after both, is
  // sent.
  EXPECT_EQ(proxy->SuspendedJobCount(), 2u);

  a->ReleaseExclusive();
  loop->RunUntilIdle();
  ASSERT_EQ(dtm->Requests.size(), 3u);
  // Suspended jobs go out in the order they were made: W-1 first, then B's, which with A's earlier
  // request makes three.
  EXPECT_EQ(dtm->Requests[1].invokeId, "W-1");
  EXPECT_EQ(t->State(), SDKAsyncState::Finished);
}

TEST_F(SdkServerTest, ExclusiveAccessLapsesAfterTheTimeOut) {
  Connected(2);
  proxy->SetTimeoutMs(20000);
  auto a = Server();
  Exclusive(a);
  loop->RunUntilIdle();
  proxy->TransactionRequest("W-1", "<w/>");
  loop->RunUntilIdle();
  EXPECT_TRUE(dtm->Requests.empty());
  // 22 s is past the time-out of 20 s. The holder never releases, so only the lapse can let W-1
  // go.
  loop->AdvanceTime(22000);
  loop->RunUntilIdle();
  EXPECT_EQ(proxy->ExclusiveUserID(), "");
  EXPECT_FALSE(a->Exclusive());
  EXPECT_EQ(dtm->Requests.size(), 1u);
}

TEST_F(SdkServerTest, DetachReleasesAndLeaves) {
  Connected(2);
  auto a = Server();
  Exclusive(a);
  loop->RunUntilIdle();
  EXPECT_EQ(proxy->CommServerCount(), 1u);
  a->Detach();
  EXPECT_EQ(proxy->CommServerCount(), 0u);
  EXPECT_FALSE(a->HasCommObject());
  // The server leaves the proxy's list within Detach; the exclusive user is checked after the loop
  // has run.
  loop->RunUntilIdle();
  EXPECT_EQ(proxy->ExclusiveUserID(), "");
}

class RecordingClient : public ISDKCommClient {
public:
  std::vector<std::string> Calls;
  void OnCommReleased() override { Calls.push_back("released"); }
  void OnPreparedToRelease() override { Calls.push_back("prepared"); }
};

TEST_F(SdkServerTest, ClientIsToldWhenTheChannelGoes) {
  Connected(2);
  auto a = Server();
  auto client = std::make_shared<RecordingClient>();
  a->Attach(client);
  // A server takes one client at a time, so a second Attach throws while the first is still
  // attached.
  EXPECT_ANY_THROW(a->Attach(std::make_shared<RecordingClient>()));
  a->OnPreparedToReleaseCommServer();
  proxy->SetCommunicationDTM(nullptr);
  EXPECT_THAT(client->Calls, ElementsAre("prepared", "released"));
  // Losing the DTM does not remove the server from the proxy. It stays registered, but its
  // transactions are refused.
  EXPECT_EQ(proxy->CommServerCount(), 1u);
  EXPECT_EQ(Send(a, 1)->StatusText(), "Job could not be created!");
}

}  // namespace
}  // namespace qv::testing
