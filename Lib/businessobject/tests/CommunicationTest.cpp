// The frame's communication channel: the bus-category check, the state gating of
// SetCommunication, PrepareToReleaseCommunication and ReleaseCommunication, and the events passed
// on to the communication proxy.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Lib/businessobject/tests/BusinessObjectFixture.h"
#include "Lib/jobs/CAsnycDataHandler.h"
#include "interfaces/dd/IDDCommWrapper.h"
#include "interfaces/dtm/DTMOnlineState.h"
#include "platform/fdt/testing/MockFdtCommunication.h"
#include "platform/fdt/testing/MockFdtCommunicationEvents.h"
#include "platform/fdt/FdtTypes.h"

namespace qv::testing {
namespace {

using ::testing::NiceMock;
using ::testing::Return;

// The matching bus category, pasted into the test documents and also passed as the wanted one. The
// first match case below spells the same identifier in lower case.
constexpr const char* kHart = FdtProtocol::Hart.data();

// Wraps the given BusCategory elements in a small document. It binds the fdt prefix, so the
// caller's elements may use that prefix without declaring it.
std::string Protocols(const std::string& categories) {
  return "<FDT xmlns:fdt=\"x-schema:FDTDataTypesSchema.xml\"><fdt:BusCategories>" + categories +
         "</fdt:BusCategories></FDT>";
}

// The tests move bo through its states: 4 after InitNew(), 5 (Configured) after Config(), 10
// (CommunicationSet) once a channel is accepted. SetDtmState() forces a state where the way to it
// does not matter to the test.
class CommunicationTest : public BusinessObjectFixture {
protected:
  std::shared_ptr<NiceMock<MockFdtCommunication>> Channel(const std::string& protocols) {
    // NiceMock keeps quiet about calls without an expectation, and ON_CALL only supplies the
    // answer, so a test passes whether or not the protocols are asked for.
    auto channel = std::make_shared<NiceMock<MockFdtCommunication>>();
    ON_CALL(*channel, GetSupportedProtocols()).WillByDefault(Return(protocols));
    return channel;
  }
};

TEST_F(CommunicationTest, BusCategoriesMatchWithoutRegardToCaseAndOnlyWhenSupported) {
  struct Case {
    std::string categories;
    bool match;
  };
  // A category without a CommunicationType child matches, and so does one marked Supported, while
  // one marked only required does not. The third case shows that the search goes on past a first
  // entry that does not match.
  const Case cases[] = {
      {"<fdt:BusCategory busCategory=\"036d1498-387b-11d4-86e1-00e0987270b9\"/>", true},
      {"<fdt:BusCategory busCategory=\"OTHER\"/>", false},
      {"<fdt:BusCategory busCategory=\"OTHER\"/><fdt:BusCategory busCategory=\"" + std::string(kHart) + "\"/>", true},
      {"<fdt:BusCategory busCategory=\"" + std::string(kHart) +
           "\"><fdt:CommunicationType communicationType=\"Supported\"/></fdt:BusCategory>",
       true},
      {"<fdt:BusCategory busCategory=\"" + std::string(kHart) +
           "\"><fdt:CommunicationType communicationType=\"required\"/></fdt:BusCategory>",
       false},
  };
  for (const auto& c : cases) EXPECT_EQ(bo->CompareBusCategory(Protocols(c.categories), kHart), c.match) << c.categories;
  // A document without any bus categories is simply no match; it raises nothing.
  EXPECT_FALSE(bo->CompareBusCategory("<FDT/>", kHart));
}

TEST_F(CommunicationTest, AnotherBusCategoryIsReportedInAnyState) {
  const auto channel = Channel(Protocols("<fdt:BusCategory busCategory=\"PROFIBUS\"/>"));
  ASSERT_TRUE(bo->Environment("DTM-1", frame));
  ASSERT_TRUE(bo->InitNew(kDeviceTypeDocument));
  EXPECT_FALSE(bo->SetCommunication(channel));  // state 4: the comparison comes first

  ASSERT_TRUE(bo->Config(kPlanningEngineer));
  EXPECT_FALSE(bo->SetCommunication(channel));
  EXPECT_EQ(bo->DtmState(), DtmState::Configured);
  // The count proves the order of the checks. Both calls return false, but a state test made first
  // would have ended the call in state 4 silently and left one message instead of two.
  EXPECT_EQ(frame->Count("Error:Communication DTM and DTM have different BusCategory"), 2);
}

TEST_F(CommunicationTest, SetCommunicationHandsTheChannelToTheOnlineWrapperAndQueuesTheConnect) {
  Configure();
  const auto channel = Channel("  ");  // blanks: no comparison
  EXPECT_TRUE(bo->SetCommunication(channel));
  EXPECT_EQ(bo->DtmState(), DtmState::CommunicationSet);
  EXPECT_EQ(bo->ParentComm(), channel);
  // The connect is only queued, because nothing pumps the jobs in this test. That is why the state
  // stays CommunicationSet and the queue can be counted below.
  EXPECT_TRUE(bo->JobHandler()->JobExists("CONNECT"));
  EXPECT_FALSE(bo->SetCommunication(channel));  // state 10
  // The refused second call must not add a second connect job.
  EXPECT_EQ(bo->JobHandler()->QueuedJobs(), 1u);

  EXPECT_FALSE(bo->SetCommunication(nullptr));
  // Release is refused while the DTM is Online. Back in CommunicationSet the same call succeeds,
  // drops the channel and returns to Configured.
  bo->SetDtmState(DtmState::Online);
  EXPECT_FALSE(bo->ReleaseCommunication());
  bo->SetDtmState(DtmState::CommunicationSet);
  EXPECT_TRUE(bo->ReleaseCommunication());
  EXPECT_EQ(bo->DtmState(), DtmState::Configured);
  EXPECT_EQ(bo->ParentComm(), nullptr);
}

TEST_F(CommunicationTest, PrepareToReleaseCommunicationOnlyWhileCommunicating) {
  Configure();
  EXPECT_FALSE(bo->PrepareToReleaseCommunication());
  bo->SetDtmState(DtmState::CommunicationSet);
  EXPECT_TRUE(bo->PrepareToReleaseCommunication());
  EXPECT_TRUE(bo->JobHandler()->JobExists("PrepareToReleaseCommunication"));
  // The call only queues a job, and the frame hears of it when that job runs, so the queue has to
  // be pumped first. The state does not change here, since leaving it belongs to
  // ReleaseCommunication().
  Pump();
  EXPECT_EQ(frame->Count("OnPreparedToReleaseCommunication"), 1);
  EXPECT_EQ(bo->DtmState(), DtmState::CommunicationSet);
}

TEST_F(CommunicationTest, CommunicationEventsGoToTheSinkOrNowhere) {
  Configure();
  bo->OnConnectResponse("I0", "dropped");  // no sink: nothing happens
  // StrictMock fails the test on any call without an expectation, so the response "I0" sent before
  // the sink was set may not turn up later either.
  auto sink = std::make_shared<::testing::StrictMock<MockFdtCommunicationEvents>>();
  bo->SetCommEventSink(sink);
  EXPECT_CALL(*sink, OnAbort("ref"));
  EXPECT_CALL(*sink, OnConnectResponse("I1", "c"));
  EXPECT_CALL(*sink, OnDisconnectResponse("I2", "d"));
  EXPECT_CALL(*sink, OnTransactionResponse("I3", "t"));
  bo->OnAbort("ref");
  bo->OnConnectResponse("I1", "c");
  bo->OnDisconnectResponse("I2", "d");
  bo->OnTransactionResponse("I3", "t");
}

TEST_F(CommunicationTest, RequeueConnectOnlyWhenNotConnectedAndNoConnectIsQueued) {
  Configure();
  bo->RequeueConnect();  // state 5
  EXPECT_FALSE(bo->JobHandler()->HasConnectJob());
  bo->SetDtmState(DtmState::CommunicationSet);
  // The requeue needs both conditions: state CommunicationSet and an online model that is
  // NotConnected. The first call above lacked them and queued nothing.
  bo->SetModelOnlineState(bo->ExistingOnlineModel(), DTMOnlineStateNotConnected);
  bo->RequeueConnect();
  EXPECT_TRUE(bo->JobHandler()->HasConnectJob());
  bo->RequeueConnect();
  // The second call finds the connect already waiting and leaves the queue at one job.
  EXPECT_EQ(bo->JobHandler()->QueuedJobs(), 1u);
}

TEST_F(CommunicationTest, RefreshMarksDeviceVariablesUnreadAndTellsOnlyTheFrameItsOwn) {
  Configure();
  auto online = bo->ExistingOnlineModel();
  // Set to available first, because a device variable starts unavailable in a new online model and
  // the check below would pass without any refresh.
  online->DDWorkerDB()->SetVariableAvailable(Def("temperature"), true);
  online->DDWorkerDB()->SetVariableAvailable(Def("__KVX__InterfaceVersion"), true);
  bo->JobHandler()->StartJob("R1", JobKind::Refresh);
  // Both jobs run in the same Pump(), but a job whose identifier starts with INTERNAL ends without
  // a word to the frame.
  bo->JobHandler()->StartJob("INTERNAL_R2", JobKind::Refresh);
  Pump();
  EXPECT_FALSE(online->DDWorkerDB()->ReadObject(Def("temperature"))->Variable()->Available());
  EXPECT_EQ(frame->Count("OnInvokedFunctionFinished:R1:True"), 1);
  EXPECT_FALSE(frame->Saw("OnInvokedFunctionFinished:INTERNAL"));
}

TEST_F(CommunicationTest, AReconnectThatDoesNotConnectIsReportedAsFailed) {
  Configure();
  bo->JobHandler()->StartJob("RC1", JobKind::Reconnect);  // no channel: the connect cannot start
  Pump();
  // The frame still gets its answer under the identifier it gave, with False as the result.
  EXPECT_EQ(frame->Count("OnInvokedFunctionFinished:RC1:False"), 1);
  EXPECT_EQ(bo->DtmState(), DtmState::Configured);  // restored after the refused connect
}

}  // namespace
}  // namespace qv::testing
