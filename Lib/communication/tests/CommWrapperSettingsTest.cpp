#include <gtest/gtest.h>

#include <optional>

#include "Lib/communication/tests/CommWrapperTestSupport.h"
#include "interfaces/dd/CommResult.h"
#include "platform/automation/Collection.h"

namespace qv::testing {
namespace {

using B = FakeCommDtm::Behaviour;

DDDefinitionPtr Var(const std::string& name) { return DDDefinition::Create(name, DDItemKind::Variable); }

DDMenuPtr StoredMenu(KernelTestBench& bench, const std::string& name) {
  auto entry = bench.Db->ReadObject(DDDefinition::Create(name, DDItemKind::Menu));
  return entry ? entry->Menu() : nullptr;
}

std::vector<std::string> EntryNames(const DDMenuPtr& menu) {
  std::vector<std::string> names;
  for (const auto& item : menu->Items()->Items()) names.push_back(item->Definition()->Name());
  return names;
}

TEST(CommWrapperSettings, ConnectionMenuIsStoredWhetherOrNotTheModelHasOne) {
  const std::vector<std::string> expected{"tag", "polling_address", "__KVX__DynAvailTime"};
  {
    WrapperBench w;  // the model has no connection menu: it is added
    auto menu = StoredMenu(w.Bench, "__KVX__connection_menu");
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->Label().rfind("Communication", 0), 0u);
    EXPECT_EQ(EntryNames(menu), expected);
  }
  {
    WrapperBench w(false, 5, [](TestDataModel& device) {
      device.AddMenu("__KVX__connection_menu", "old", {{"digital_value", DDItemKind::Variable}});
    });
    auto menu = StoredMenu(w.Bench, "__KVX__connection_menu");  // replaced
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->Label().rfind("Communication", 0), 0u);
    EXPECT_EQ(EntryNames(menu), expected);
  }
}

TEST(CommWrapperSettings, ConnectTakesTheDataSetsAddressAndDisconnectGivesItBack) {
  WrapperBench w(false, 5, {}, true);
  auto& offline = *w.Offline;
  offline.Db->WriteValue(Var("tag"), Variant(std::string("OFF&1")));
  offline.Db->WriteValue(Var("polling_address"), Variant(std::int32_t{3}));
  for (const char* name : {"tag", "polling_address"}) offline.Db->SetVariableToBeWritten(Var(name), false);
  w.ConnectAndCheck();
  ASSERT_GE(w.Dtm->Requests.size(), 1u);
  EXPECT_NE(w.Dtm->Requests[0].frame.find("fdt:tag=\"OFF&amp;1\""), std::string::npos);
  EXPECT_NE(w.Dtm->Requests[0].frame.find("shortAddress=\"3\""), std::string::npos);
  EXPECT_EQ(CStr(w.Bench.Stored("tag")->Value()), "OFF&1");
  EXPECT_EQ(CLng(w.Bench.Stored("polling_address")->Value()), 3);

  w.Bench.Db->WriteValue(Var("tag"), Variant(std::string("ON-2")));
  EXPECT_TRUE(w.Wrapper->DisConnect());
  w.Pump();
  EXPECT_EQ(w.State(), DTMOnlineStateNotConnected);
  EXPECT_EQ(CStr(offline.Stored("tag")->Value()), "ON-2");
  EXPECT_FALSE(offline.Stored("tag")->ToBeWritten());
}

TEST(CommWrapperSettings, DataSetEditsNotYetOnTheDeviceSurviveConnectAndDisconnect) {
  WrapperBench w(false, 5, {}, true);
  auto& offline = *w.Offline;
  for (const char* name : {"tag", "polling_address"}) offline.Db->SetVariableToBeWritten(Var(name), false);
  offline.Db->WriteValue(Var("tag"), Variant(std::string("EDITED")));
  offline.Db->SetVariableToBeWritten(Var("tag"), true);  // edited, not yet downloaded
  offline.Db->WriteValue(Var("polling_address"), Variant(std::int32_t{4}));
  offline.Db->SetVariableToBeWritten(Var("polling_address"), false);  // as the device has it
  w.ConnectAndCheck();
  EXPECT_TRUE(offline.Stored("tag")->ToBeWritten());
  EXPECT_FALSE(w.Bench.Stored("tag")->ToBeWritten());

  w.Bench.Db->WriteValue(Var("tag"), Variant(std::string("DEVICE")));
  w.Bench.Db->WriteValue(Var("polling_address"), Variant(std::int32_t{6}));
  EXPECT_TRUE(w.Wrapper->DisConnect());
  w.Pump();
  EXPECT_EQ(CStr(offline.Stored("tag")->Value()), "EDITED");
  EXPECT_TRUE(offline.Stored("tag")->ToBeWritten());
  EXPECT_EQ(CLng(offline.Stored("polling_address")->Value()), 6);  // unmarked: the device's
  EXPECT_FALSE(offline.Stored("polling_address")->ToBeWritten());
}

TEST(CommWrapperSettings, AnEmptyTagEditBecomesBlanksAndStaysMarked) {
  WrapperBench w;
  w.Bench.Db->WriteValue(Var("tag"), Variant(std::string()));
  w.Bench.Db->SetVariableToBeWritten(Var("tag"), true);
  std::int32_t address = 0;
  std::string tag, longAddress;
  w.Wrapper->GetAddressInformation(address, tag, longAddress);
  EXPECT_EQ(tag, std::string(8, ' '));
  EXPECT_TRUE(w.Bench.Stored("tag")->ToBeWritten());
}

TEST(CommWrapperSettings, RefreshOnConnectDecidesWhetherDeviceVariablesBecomeUnavailable) {
  struct Case {
    std::optional<std::int32_t> refresh;
    bool availableAfter;
  };
  for (const auto& c : {Case{std::nullopt, false}, Case{1, false}, Case{0, true}}) {
    WrapperBench w(false, 5, [&](TestDataModel& device) {
      if (c.refresh) device.AddVariable("__KVX__RefreshOnConnect", DDTypeCode::Integer, Variant(*c.refresh), true);
    });
    w.Bench.Db->SetVariableAvailable(Var("digital_value"), true);
    w.Bench.Db->SetVariableAvailable(Var("__KVX__OnlineMode"), true);
    w.Wrapper->SetFDTCommunication(w.Dtm);
    ASSERT_TRUE(w.Wrapper->Connect());
    w.Pump();
    ASSERT_EQ(w.State(), DTMOnlineStateCheckConnection);
    EXPECT_EQ(w.Bench.Stored("digital_value")->Available(), c.availableAfter) << c.refresh.value_or(-1);
    EXPECT_TRUE(w.Bench.Stored("__KVX__OnlineMode")->Available());  // standard variables keep theirs
  }
}

TEST(CommWrapperIdentity, CommunicationErrorInTheIdentityReplyMeansNoDevice) {
  WrapperBench w;
  w.Wrapper->SetFDTCommunication(w.Dtm);
  ASSERT_TRUE(w.Wrapper->Connect());
  w.Pump();
  ASSERT_EQ(w.State(), DTMOnlineStateCheckConnection);
  w.Dtm->Plan = {B::CommError};
  std::int32_t address = -7;
  std::string tag = "keep", longAddress = "keep";
  w.Wrapper->GetAddressInformation(address, tag, longAddress);
  EXPECT_EQ(address, -7);  // outputs not written
  EXPECT_EQ(tag, "keep");
  EXPECT_EQ(longAddress, "keep");
  EXPECT_NE(w.Wrapper->ConnCheckState(), ccsWrongDevice);
  ASSERT_EQ(w.Gui->Messages.size(), 1u);
  // The message names the identity check's command and why it gave no identity.
  EXPECT_EQ(w.Gui->Messages[0],
            "could not establish a connection|Device does not respond! Disconnecting ...\r\n"
            "The identity check's command 0: the device did not answer");
  w.Pump();
  EXPECT_NE(w.State(), DTMOnlineStateConnected);
  EXPECT_EQ(w.Wrapper->LastResult(), kCommNoDevice);
}

TEST(CommWrapperSettings, SetAddressInformationStoresAddressAndTag) {
  WrapperBench w;
  w.Wrapper->SetAddressInformation(7, "NEW", "ignored");
  EXPECT_EQ(CLng(w.Bench.Stored("polling_address")->Value()), 7);
  EXPECT_EQ(CStr(w.Bench.Stored("tag")->Value()), "NEW");
  EXPECT_FALSE(w.Bench.Stored("polling_address")->ToBeWritten());
  EXPECT_FALSE(w.Bench.Stored("tag")->ToBeWritten());
  std::int32_t address = 0;
  std::string tag, longAddress = "x";
  w.Wrapper->GetAddressInformation(address, tag, longAddress);
  EXPECT_EQ(address, 7);
  EXPECT_EQ(tag, "NEW");
  EXPECT_EQ(longAddress, "");

  // An empty tag becomes eight blanks, not marked to be written.
  w.Wrapper->SetAddressInformation(2, "", "");
  w.Wrapper->GetAddressInformation(address, tag, longAddress);
  EXPECT_EQ(tag, std::string(8, ' '));
  EXPECT_EQ(CStr(w.Bench.Stored("tag")->Value()), std::string(8, ' '));
  EXPECT_FALSE(w.Bench.Stored("tag")->ToBeWritten());
  EXPECT_EQ(address, 2);
}

TEST(CommWrapperSettings, DdlErrorReportTextsAndResult) {
  struct Case {
    std::int16_t level;
    std::int32_t answer;
    const char* title;
    const char* help;
    std::int32_t result;
  };
  for (const auto& c : {Case{1, 0, "Syntax error", "Syntax error in DDL declaration", 100},
                        Case{1, -2, "Syntax error", "Syntax error in DDL declaration", -1},
                        Case{2, 0, "Critical Error", "Critical syntax error in DDL declaration. Aborting current action!", -1}}) {
    WrapperBench w;
    w.Gui->Answer = c.answer;
    auto parameters = std::make_shared<Collection>();
    parameters->Add(Variant(std::string("pv_item")), Variant(std::string("s")));
    w.Wrapper->ReportDDLError(1000, c.level, parameters);
    ASSERT_EQ(w.Gui->Messages.size(), 1u);
    const auto& message = w.Gui->Messages[0];
    EXPECT_EQ(message.rfind(c.title, 0), 0u) << message;
    EXPECT_NE(message.find("pv_item"), std::string::npos) << message;  // the placeholder is filled
    EXPECT_EQ(message.find("%{s}"), std::string::npos) << message;
    EXPECT_EQ(w.Gui->Helps[0].rfind(c.help, 0), 0u) << w.Gui->Helps[0];
    EXPECT_EQ(w.Wrapper->LastResult(), c.result);
  }
}

TEST(CommWrapperTransaction, AsyncReplyValuesLandInTheDatabase) {
  WrapperBench w;
  w.ConnectAndCheck();
  w.Dtm->AnswerDoc = ResponseDoc("0", "16", "0000002A");
  w.Bench.Kernel->AsyncExecuteCommandStart(std::make_shared<DDCommandRef>(w.Command3, 0));
  EXPECT_EQ(w.Wrapper->CommandsInProgressCount(), 1);
  w.Pump();
  EXPECT_EQ(w.Wrapper->CommandsInProgressCount(), 0);
  auto pv = w.Bench.Stored("digital_value");
  EXPECT_EQ(CLng(pv->Value()), 42);
  EXPECT_TRUE(pv->Available());
  EXPECT_EQ(CLng(w.Bench.Stored("device_status")->Value()), 16);
  EXPECT_EQ(w.Wrapper->LastResult(), kCommSuccess);
}

}  // namespace
}  // namespace qv::testing
