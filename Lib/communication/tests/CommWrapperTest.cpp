#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Lib/communication/tests/CommWrapperTestSupport.h"
#include "interfaces/dd/CommResult.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/com/ClassRegistry.h"
#include "platform/loopsim/LoopSimulator.h"

namespace qv::testing {
namespace {

using B = FakeCommDtm::Behaviour;

TEST(CommWrapperOnlineState, ConnectWalksTheStatesAndTellsTheFrame) {
  WrapperBench w;
  EXPECT_EQ(w.State(), DTMOnlineStateNoConnection);
  w.Wrapper->SetFDTCommunication(w.Dtm);
  EXPECT_EQ(w.State(), DTMOnlineStateNotConnected);
  w.Business->Frame->Calls.clear();

  ASSERT_TRUE(w.Wrapper->Connect());
  EXPECT_EQ(w.State(), DTMOnlineStateConnecting);
  EXPECT_EQ(w.CountRequests("connect"), 0u);  // sent later from the proxy's queue
  w.Pump();
  ASSERT_EQ(w.CountRequests("connect"), 1u);
  EXPECT_NE(w.Dtm->Requests[0].frame.find("fdt:tag=\"TT-1\""), std::string::npos);
  EXPECT_EQ(w.State(), DTMOnlineStateCheckConnection);
  EXPECT_EQ(w.Wrapper->CommunicationReference(), "CR-7");
  EXPECT_FALSE(w.Wrapper->Emulate());
  EXPECT_EQ(w.Wrapper->ConnCheckState(), ccsCheckRequest);
  // 1 -> 20 changes category, 20 -> 21 does not; going online is told once.
  EXPECT_EQ(w.Business->Frame->Calls, (std::vector<std::string>{"FunctionChanged", "Online"}));

  EXPECT_TRUE(w.Wrapper->CheckConnection());  // runs the identity check (command 0 to the device)
  EXPECT_EQ(w.State(), DTMOnlineStateConnected);
  EXPECT_EQ(w.Wrapper->ConnCheckState(), ccsChecked);
  EXPECT_EQ(w.CountRequests("transaction"), 1u);
  EXPECT_NE(w.Dtm->Requests.back().frame.find("CR-7"), std::string::npos);
  EXPECT_EQ(w.Business->Frame->Count("FunctionChanged"), 2);
  EXPECT_EQ(w.Business->State, 7);
  EXPECT_TRUE(w.Gui->Messages.empty());
  EXPECT_EQ(w.Wrapper->CommandsInProgressCount(), 0);
}

TEST(CommWrapperOnlineState, RefusedMovesWriteTheOldStateBack) {
  WrapperBench w;
  w.Wrapper->SetFDTCommunication(w.Dtm);
  EXPECT_FALSE(w.Wrapper->ProcessOnlineState(DTMOnlineStateConnected));  // 1 -> 100 is not a move
  EXPECT_EQ(w.State(), DTMOnlineStateNotConnected);
  EXPECT_FALSE(w.Wrapper->ProcessOnlineState(DTMOnlineStateWrongDevice));
  EXPECT_EQ(w.State(), DTMOnlineStateNotConnected);
  // Connect only from NotConnected; Connect in CheckConnection is refused.
  ASSERT_TRUE(w.Wrapper->Connect());
  w.Pump();
  EXPECT_FALSE(w.Wrapper->Connect());
  EXPECT_EQ(w.State(), DTMOnlineStateCheckConnection);
}

TEST(CommWrapperOnlineState, CheckStateTable) {
  WrapperBench w;
  // The bench's channel-less wrapper starts from ccsInitial.
  EXPECT_FALSE(w.Wrapper->CheckConnectionState(ccsCheckInProgress));
  EXPECT_TRUE(w.Wrapper->CheckConnectionState(ccsNotActive));
  EXPECT_TRUE(w.Wrapper->CheckConnectionState(ccsConnecting));
  EXPECT_TRUE(w.Wrapper->CheckConnectionState(ccsCheckRequest));
  EXPECT_TRUE(w.Wrapper->CheckConnectionState(ccsCheckInProgress));
  EXPECT_FALSE(w.Wrapper->CheckConnectionState(ccsNoDevice));
  EXPECT_FALSE(w.Wrapper->CheckConnectionState(ccsInitial));
  EXPECT_TRUE(w.Wrapper->CheckConnectionState(ccsWrongDevice));
  EXPECT_EQ(w.Wrapper->ConnCheckState(), ccsWrongDevice);
}

TEST(CommWrapperOnlineState, ReleasingTheChannelWhileConnectedEndsWithoutConnection) {
  WrapperBench w;
  w.ConnectAndCheck();
  w.Wrapper->SetFDTCommunication(nullptr);
  EXPECT_EQ(w.State(), DTMOnlineStateNoConnection);
  EXPECT_TRUE(w.Wrapper->Emulate());
  EXPECT_EQ(w.Wrapper->CommunicationReference(), "");
  EXPECT_EQ(w.Wrapper->FDTCommunication(), nullptr);
}

TEST(CommWrapperIdentity, WrongDeviceShowsTheItemsAndDisconnects) {
  WrapperBench w;
  w.Dtm->AnswerDoc = WrapperBench::IdentityDoc("27");  // manufacturer 0x27: not in the enumeration
  w.Wrapper->SetFDTCommunication(w.Dtm);
  ASSERT_TRUE(w.Wrapper->Connect());
  w.Pump();
  EXPECT_FALSE(w.Wrapper->CheckConnection());
  ASSERT_EQ(w.Gui->Messages.size(), 1u);
  const auto& message = w.Gui->Messages[0];
  EXPECT_EQ(message.rfind("could not establish a connection|The connected device does not match to the current DTM.", 0), 0u);
  EXPECT_NE(message.find("manufacturer_id:\r\n\t\tDEVICE: "), std::string::npos);
  EXPECT_NE(message.find("EXPECTED: 38 (Quorvane) [!]"), std::string::npos);
  EXPECT_NE(message.find("device_type:"), std::string::npos);  // listed, no expectation, cannot fail
  w.Pump();
  EXPECT_EQ(w.CountRequests("disconnect"), 1u);
  EXPECT_EQ(w.State(), DTMOnlineStateNotConnected);
  EXPECT_EQ(w.Wrapper->ConnCheckState(), ccsWrongDevice);
  EXPECT_FALSE(w.Wrapper->Reconnecting());
  w.Loop->AdvanceTime(20000);  // reconnection is barred
  EXPECT_EQ(w.CountRequests("connect"), 1u);
}

// The polling address must be read from the device, and looking for its read command builds the
// attributes of the read commands before it. A due identity check goes first: the identity command
// is on its way before any of them is built, and the device then sees the read of the address.
TEST(CommWrapperIdentity, TheIdentityCommandGoesOutBeforeTheAddressReadIsLookedFor) {
  std::vector<std::size_t> transactionsWhenBuilt;  // transactions sent when read_pv was built
  std::function<std::size_t()> transactionsSent;
  WrapperBench w(false, 5, [&](TestDataModel& device) {
    for (const auto& entry : device.Items) {
      if (entry->ObjectDefinition()->Name() == "polling_address")
        entry->Variable()->SetHandling(DDHandling::Read, true);
    }
    auto loop = device.AddCommand("read_loop_configuration", 7, DDOperation::Read);
    TestDataModel::AddTransaction(loop, 0, {},
                                  {TestDataModel::VarItem("response_code"), TestDataModel::VarItem("device_status"),
                                   TestDataModel::VarItem("polling_address")});
    device.Compute["read_pv"] = [&](const IDDKernelPtr&, const std::shared_ptr<DDItem>&) {
      if (transactionsSent) transactionsWhenBuilt.push_back(transactionsSent());
    };
  });
  w.Wrapper->SetFDTCommunication(w.Dtm);
  ASSERT_TRUE(w.Wrapper->Connect());
  w.Pump();
  ASSERT_EQ(w.State(), DTMOnlineStateCheckConnection);
  transactionsSent = [&] { return w.CountRequests("transaction"); };
  EXPECT_TRUE(w.Wrapper->CheckConnection());
  EXPECT_EQ(w.State(), DTMOnlineStateConnected);
  ASSERT_FALSE(transactionsWhenBuilt.empty());
  EXPECT_GE(transactionsWhenBuilt.front(), 1u);
  std::vector<std::string> commands;
  for (const auto& request : w.Dtm->Requests) {
    const auto at = request.frame.find("commandNumber=\"");
    if (request.kind == "transaction" && at != std::string::npos)
      commands.push_back(request.frame.substr(at + 15, request.frame.find('"', at + 15) - at - 15));
  }
  ASSERT_GE(commands.size(), 2u);
  EXPECT_EQ(commands[0], "0");
  EXPECT_NE(std::find(commands.begin(), commands.end(), "7"), commands.end());
}

TEST(CommWrapperIdentity, TagIsEscapedInTheConnectRequest) {
  WrapperBench w;
  w.Bench.Db->WriteValue(DDDefinition::Create("tag", 0), Variant(std::string("A&<\"")));
  w.Wrapper->SetFDTCommunication(w.Dtm);
  ASSERT_TRUE(w.Wrapper->Connect());
  w.Pump();
  ASSERT_GE(w.Dtm->Requests.size(), 1u);
  EXPECT_NE(w.Dtm->Requests[0].frame.find("fdt:tag=\"A&amp;&lt;&quot;\""), std::string::npos);
}

TEST(CommWrapperConnect, FailedConnectGoesToNoDeviceAndBack) {
  struct Case {
    B behaviour;
    bool message;
  };
  for (const auto& c : {Case{B::CommError, true}, Case{B::Refuse, false}}) {
    WrapperBench w;
    w.Dtm->Plan = {c.behaviour};
    w.Wrapper->SetFDTCommunication(w.Dtm);
    w.Wrapper->Connect();
    w.Pump();
    EXPECT_EQ(w.State(), DTMOnlineStateNotConnected);
    EXPECT_TRUE(w.Wrapper->Emulate());
    EXPECT_EQ(w.Wrapper->LastResult(), kCommNoDevice);
    EXPECT_EQ(w.Wrapper->CommandsInProgressCount(), 0);
    if (c.message) {
      ASSERT_EQ(w.Gui->Messages.size(), 1u);
      EXPECT_EQ(w.Gui->Messages[0], "could not establish a connection|Connection to device could not be established!");
    }
  }
}

TEST(CommWrapperConnect, ConnectTimeOutRemovesItsRequest) {
  WrapperBench w;
  w.Dtm->Plan = {B::NoAnswer};
  w.Wrapper->SetFDTCommunication(w.Dtm);
  w.Wrapper->Connect();
  w.Pump();
  EXPECT_TRUE(w.Wrapper->IsConnecting());
  w.Loop->AdvanceTime(w.Wrapper->SyncTimeout() + 100);
  EXPECT_FALSE(w.Wrapper->IsConnecting());
  EXPECT_EQ(w.Wrapper->CommandsInProgressCount(), 0);
  EXPECT_NE(w.State(), DTMOnlineStateConnecting);
}

TEST(CommWrapperConnect, UnrequestedResponsesAreReported) {
  WrapperBench w;
  w.Wrapper->OnConnectResponse("nope", "<x/>");
  w.Wrapper->OnDisconnectResponse("nope2", "<x/>");
  ASSERT_EQ(w.Gui->EvaluationErrors.size(), 2u);
  EXPECT_EQ(w.Gui->EvaluationErrors[0].rfind("Connect response received that was not requested. InvokID:nope\r\n", 0), 0u);
  EXPECT_EQ(w.Gui->EvaluationErrors[1].rfind("Disconnect response received that was not requested.", 0), 0u);
}

TEST(CommWrapperDisconnect, DisconnectEndsNotConnectedAndFailedDisconnectKeepsTheReference) {
  {
    WrapperBench w;
    w.ConnectAndCheck();
    EXPECT_TRUE(w.Wrapper->DisConnect());
    w.Pump();
    EXPECT_EQ(w.State(), DTMOnlineStateNotConnected);
    EXPECT_EQ(w.Wrapper->CommunicationReference(), "");
    EXPECT_NE(w.Dtm->Requests.back().frame.find("communicationReference=\"CR-7\""), std::string::npos);
  }
  {
    WrapperBench w;
    w.ConnectAndCheck();
    w.Dtm->Plan = {B::NoAnswer};
    w.Wrapper->DisConnect();
    w.Pump();
    EXPECT_EQ(w.State(), DTMOnlineStateDisconnecting);
    w.Wrapper->OnDisconnectResponse(w.Dtm->Requests.back().invokeId, "");
    EXPECT_EQ(w.State(), DTMOnlineStateConnected);
    EXPECT_EQ(w.Wrapper->CommunicationReference(), "CR-7");
    EXPECT_FALSE(w.Wrapper->Emulate());
    EXPECT_EQ(w.Business->State, 7);
    ASSERT_FALSE(w.Gui->EvaluationErrors.empty());
    EXPECT_EQ(w.Gui->EvaluationErrors.back().rfind("Disconnect request failed", 0), 0u);
  }
}

TEST(CommWrapperDisconnect, AbortOfTheCommunicationDtm) {
  WrapperBench w;
  w.ConnectAndCheck();
  w.Wrapper->OnAbort("CR-7");
  EXPECT_EQ(w.State(), DTMOnlineStateNotConnected);
  EXPECT_TRUE(w.Wrapper->CommunicationAborted());
  EXPECT_EQ(w.Business->Aborted, 1);
  EXPECT_EQ(w.Business->Frame->Count("Error:The communication DTM sent abort."), 1);
}

TEST(CommWrapperReconnect, LostDeviceIsReconnectedByTheTimer) {
  WrapperBench w;
  w.ConnectAndCheck();
  w.Business->Frame->Calls.clear();
  EXPECT_TRUE(w.Wrapper->ProcessOnlineState(DTMOnlineStateNoDevice));
  w.Pump();
  EXPECT_EQ(w.State(), DTMOnlineStateNotConnected);
  EXPECT_TRUE(w.Wrapper->Reconnecting());
  ASSERT_EQ(w.Gui->Messages.size(), 1u);  // the device-lost message, once
  EXPECT_EQ(w.Gui->Messages[0], "could not establish a connection|Device does not respond! Disconnecting ...");
  w.Loop->AdvanceTime(5000);
  w.Pump();
  EXPECT_EQ(w.CountRequests("connect"), 2u);
  EXPECT_EQ(w.State(), DTMOnlineStateConnected);  // the identity check runs at once
  EXPECT_FALSE(w.Wrapper->Reconnecting());
  EXPECT_EQ(w.Wrapper->ReconnectRetryCounter(), 2);
  // Told at the first NoDevice and at Connected, not at the moves of the reconnection between.
  EXPECT_EQ(w.Business->Frame->Count("FunctionChanged"), 2);
  EXPECT_EQ(w.Gui->Messages.size(), 1u);
}

TEST(CommWrapperReconnect, GivesUpAfterTheRetries) {
  WrapperBench w;
  w.ConnectAndCheck();
  w.Dtm->Plan = {B::CommError, B::Answer, B::CommError, B::Answer, B::CommError, B::Answer};
  w.Wrapper->ProcessOnlineState(DTMOnlineStateNoDevice);
  w.Pump();
  for (int i = 0; i < 5; ++i) {
    w.Loop->AdvanceTime(5000);
    w.Pump();
  }
  EXPECT_EQ(w.CountRequests("connect"), 3u);  // the first connect and two attempts
  EXPECT_EQ(w.State(), DTMOnlineStateNotConnected);
  EXPECT_FALSE(w.Wrapper->Reconnecting());
}

TEST(CommWrapperEmulation, EmulatorModeOneNeedsNoCommunicationDtm) {
  WrapperBench w;
  w.Wrapper->SetEmulatorMode(1);
  w.Wrapper->SetFDTCommunication(w.Dtm);
  ASSERT_TRUE(w.Wrapper->Connect());
  EXPECT_EQ(w.State(), DTMOnlineStateCheckConnection);
  EXPECT_TRUE(w.Wrapper->CheckConnection());
  EXPECT_EQ(w.State(), DTMOnlineStateConnected);
  auto pv = w.Bench.Stored("digital_value");
  w.Bench.Kernel->ExecuteCommand(w.Command3, 0);
  EXPECT_EQ(w.Wrapper->CommandsInProgressCount(), 0);
  EXPECT_TRUE(w.Dtm->Requests.empty());
  EXPECT_TRUE(w.Wrapper->DisConnect());
  EXPECT_EQ(w.State(), DTMOnlineStateNotConnected);
  EXPECT_TRUE(w.Dtm->Requests.empty());
}

}  // namespace
}  // namespace qv::testing
