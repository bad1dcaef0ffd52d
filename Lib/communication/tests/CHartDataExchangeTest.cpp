#include "Lib/communication/CHartDataExchange.h"

#include "Lib/communication/CCommunicationObject.h"
#include "Lib/communication/IAuditTrailDownloadState.h"
#include "Lib/communication/tests/CommTestSupport.h"
#include "Lib/kernel/IAuditTrailManager.h"
#include "Lib/kernel/KernelServices.h"
#include "platform/bytebuffer/ByteBuffer.h"
#include "platform/xml/XmlDocument.h"

namespace qv::testing {
namespace {

class DataExchangeTest : public ::testing::Test {
protected:
  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>(1000);
  ScopedCurrentEventLoop scope{loop};
  TestModel model;
  std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>();
  CHartDataExchange exchange{host};

  DDVariablePtr rc = MakeVar("response_code", 3, 1);
  DDVariablePtr ds = MakeVar("device_status", 5, 1);
  DDVariablePtr a = MakeVar("a", 3, 1);
  DDVariablePtr b = MakeVar("b", 3, 1);

  void SetUp() override { host->Components = model.Components; }

  CCommunicationObjectPtr Request(std::int16_t number, const DDTransactionPtr& transaction) {
    auto request = std::make_shared<CCommunicationObject>();
    request->InitializeSync(model.Components, "ID-1", 0, number, transaction);
    request->ComParent = host;
    return request;
  }
  CCommunicationObjectPtr Evaluated(const std::string& response, bool expected) {
    auto request = Request(3, MakeTransaction({}, {VarItem(rc), VarItem(ds), VarItem(a), VarItem(b)}));
    EXPECT_EQ(exchange.PostExecuteCommand(*request, response), expected);
    return request;
  }
};

constexpr const char* kHead =
    "<?xml version=\"1.0\"?><FDT xmlns=\"x-schema:FDTHARTCommunicationSchema.xml\" "
    "xmlns:fdt=\"x-schema:FDTDataTypesSchema.xml\">";

TEST_F(DataExchangeTest, RequestDocumentsAreByteExact) {
  auto empty = Request(3, MakeTransaction({}, {}));
  EXPECT_EQ(exchange.BuildDataExchangeRequest(*empty),
            std::string(kHead) + "<DataExchangeRequest commandNumber=\"3\" communicationReference=\"REF-1\" /></FDT>");

  auto var = MakeVar("v", 3, 1, Variant(static_cast<std::int32_t>(7)));
  auto extended = Request(1000, MakeTransaction({VarItem(var)}, {}));
  EXPECT_EQ(exchange.BuildDataExchangeRequest(*extended),
            std::string(kHead) +
                "<DataExchangeRequest commandNumber=\"31\" communicationReference=\"REF-1\" >"
                "<fdt:CommunicationData byteArray=\"03E807\"/></DataExchangeRequest></FDT>");
}

TEST_F(DataExchangeTest, CommunicationReferenceIsEscaped) {
  host->CommRef = "a&b<\"c\">";
  auto request = Request(3, MakeTransaction({}, {}));
  const std::string document = exchange.BuildDataExchangeRequest(*request);
  EXPECT_NE(document.find("communicationReference=\"a&amp;b&lt;&quot;c&quot;&gt;\""), std::string::npos) << document;
  EXPECT_TRUE(XmlDocument::Create()->LoadXml(document));
}

TEST_F(DataExchangeTest, RequestThatCannotBePackedGivesNoDocument) {
  auto request = Request(3, MakeTransaction({UnboundItem("x")}, {}));
  EXPECT_EQ(exchange.BuildDataExchangeRequest(*request), "");
  EXPECT_EQ(host->Result, -1);  // the critical DDL error
}

TEST_F(DataExchangeTest, ReplyWithDataIsTakenOver) {
  auto request = Evaluated(ResponseDoc("0", "64", "0A0B"), true);
  EXPECT_EQ(HexOf(request->ResponseData->Content()), "00 40 0A 0B");
  EXPECT_EQ(HexOf(host->Data), "00 40 0A 0B");
  EXPECT_EQ(host->Status, (StatusBytes{0, 0, 64}));
  EXPECT_EQ(CLng(rc->Value()), 0);
  EXPECT_EQ(CLng(ds->Value()), 64);
  EXPECT_EQ(CLng(a->Value()), 10);
  EXPECT_EQ(CLng(b->Value()), 11);
  EXPECT_EQ(host->Result, 0);
}

TEST_F(DataExchangeTest, OddHexTextIsPaddedInFront) {
  // Blanks between the digits do not count; an odd number of digits gets a 0 in front.
  for (const char* data : {"A0B", "0A0B", "0A 0B", " A 0B"}) {
    Evaluated(ResponseDoc("0", "0", data), true);
    EXPECT_EQ(CLng(a->Value()), 0x0A) << data;
    EXPECT_EQ(CLng(b->Value()), 0x0B) << data;
  }
}

TEST_F(DataExchangeTest, ByteArrayThatIsNoHexTextIsAnInvalidDocument) {
  Evaluated(ResponseDoc("0", "0", "0A0G"), false);
  EXPECT_EQ(host->Result, -4);
  EXPECT_EQ(a->ErrorText(), "Invalid XML Document");
}

TEST_F(DataExchangeTest, ResponseCodeWithDataIsTakenOver) {
  Evaluated(ResponseDoc("8", "16", "0102"), true);
  EXPECT_EQ(host->Status, (StatusBytes{8, 0, 16}));
  EXPECT_EQ(host->Result, 0);
}

TEST_F(DataExchangeTest, ResponsesWithoutData) {
  struct Case {
    std::string doc;
    StatusBytes status;
    std::int32_t code;
  };
  const Case cases[] = {
      {ResponseDoc("5", "16", ""), {5, 0, 16}, 5},
      {"<?xml version=\"1.0\"?><FDT xmlns=\"x-schema:FDTHARTCommunicationSchema.xml\"><DataExchangeResponse>"
       "<Status deviceStatus=\"1\"><CommunicationStatus value=\"2\"/></Status></DataExchangeResponse></FDT>",
       {0, 0x82, 1},
       0x82},
      {ResponseDoc("", "0", ""), {0, 0x80, 0}, 0x80},
  };
  for (const auto& c : cases) {
    host->Data = {9, 9, 9};
    a->SetAvailable(false);
    Evaluated(c.doc, false);
    EXPECT_EQ(host->Status, c.status) << c.doc;
    EXPECT_EQ(host->Result, -1);
    EXPECT_EQ(a->ErrorCode(), c.code);
    EXPECT_EQ(a->ErrorText(), "");
    EXPECT_TRUE(a->Available());
    EXPECT_EQ(CLng(rc->Value()), c.code);
    EXPECT_EQ(HexOf(host->Data), "09 09 09");  // last data unchanged
  }
}

TEST_F(DataExchangeTest, ReplyShorterThanItsItemsIsAFailure) {
  Evaluated(ResponseDoc("0", "0", "0A"), false);
  EXPECT_EQ(CLng(a->Value()), 10);
  EXPECT_EQ(b->ErrorCode(), CCommunicationObject::kNotEnoughBytesError);
  EXPECT_EQ(host->Result, -1);
  EXPECT_THAT(host->Results, ::testing::Not(::testing::Contains(0)));
  // The same with a response code: not counted as a failure of the reply.
  Evaluated(ResponseDoc("8", "0", "0A"), true);
  EXPECT_EQ(host->Result, 0);
}

TEST_F(DataExchangeTest, CommunicationErrors) {
  struct Case {
    std::string attributes;
    std::uint8_t statusByte;
    std::int32_t code;
    std::string text;
  };
  const Case cases[] = {
      {"communicationError=\"Timeout\"", 144, 144, "Timeout"},
      {"communicationError=\"x\" errorCode=\"1F4\" descriptor=\"Line broken\"", 144, 500, "Line broken"},
      {"communicationError=\"x\" errorCode=\"0\"", 144, 144, "x"},
      {"communicationError=\"x\" errorCode=\"FFFFFFFF\"", 144, 144, "x"},
      {"communicationError=\"x\" errorCode=\"22\"", 0x22, 0x22, "x"},
  };
  for (const auto& c : cases) {
    Evaluated(CommErrorDoc(c.attributes), false);
    EXPECT_EQ(host->Status, (StatusBytes{0, c.statusByte, 0})) << c.attributes;
    EXPECT_EQ(host->Result, -4);
    EXPECT_EQ(a->ErrorCode(), c.code);
    EXPECT_EQ(a->ErrorText(), c.text);
    EXPECT_EQ(CLng(rc->Value()), c.statusByte);
    EXPECT_EQ(CLng(ds->Value()), 0);
  }
}

TEST_F(DataExchangeTest, InvalidDocument) {
  Evaluated("this is no XML", false);
  EXPECT_EQ(host->Result, -4);
  EXPECT_EQ(host->Status, (StatusBytes{0, 144, 0}));
  EXPECT_EQ(a->ErrorCode(), -1);
  EXPECT_EQ(a->ErrorText(), "Invalid XML Document");
  EXPECT_EQ(CLng(rc->Value()), 144);
  ASSERT_FALSE(model.Messages.empty());
  EXPECT_EQ(model.Messages[0].rfind("XML Parser Error|", 0), 0u);
}

TEST_F(DataExchangeTest, ReplyItemsTakeTheMarksOfTheRequest) {
  auto written = MakeVar("a", 3, 1, Variant(static_cast<std::int32_t>(4)));
  written->SetToBeWritten(true);
  written->SetErrorCode(7);
  auto requestItem = VarItem(written);
  requestItem->SetIsIndex(true);
  auto replyItem = VarItem(a);
  a->SetToBeWritten(true);
  auto request = Request(3, MakeTransaction({requestItem}, {VarItem(rc), VarItem(ds), replyItem}));
  EXPECT_TRUE(exchange.PostExecuteCommand(*request, ResponseDoc("0", "0", "04")));
  EXPECT_FALSE(written->ToBeWritten());
  EXPECT_EQ(written->ErrorCode(), 0);
  EXPECT_FALSE(a->ToBeWritten());
  EXPECT_TRUE(replyItem->IsIndex());
  EXPECT_EQ(CLng(a->Value()), 4);
}

TEST_F(DataExchangeTest, EchoesOfTheRequestsConstantsAreCheckedBeforeAnythingIsStored) {
  // Request: selector 1 and a value to write; reply: the selector's echo, the value read back,
  // then a reserved constant byte that echoes nothing.
  struct Case {
    std::string data;
    bool taken;
  };
  for (const auto& c : {Case{"010700", true}, Case{"010709", true}, Case{"020700", false}, Case{"000700", false}}) {
    SCOPED_TRACE(c.data);
    auto value = MakeVar("value", 3, 1, Variant(std::int32_t{7}));
    value->SetToBeWritten(true);
    auto readBack = MakeVar("value", 3, 1, Variant(std::int32_t{5}));
    a->SetValue(Variant(std::int32_t{5}));
    auto request = Request(201, MakeTransaction({ConstItem(1), VarItem(value)},
                                                {VarItem(rc), VarItem(ds), ConstItem(1), VarItem(readBack), ConstItem(0)}));
    ASSERT_FALSE(exchange.BuildDataExchangeRequest(*request).empty());
    host->Data = {9};
    EXPECT_EQ(exchange.PostExecuteCommand(*request, ResponseDoc("0", "16", c.data)), c.taken);
    if (c.taken) {
      EXPECT_EQ(host->Result, 0);
      EXPECT_EQ(CLng(readBack->Value()), 7);
      EXPECT_FALSE(value->ToBeWritten());
      continue;
    }
    EXPECT_EQ(host->Result, -4);
    EXPECT_EQ(host->Status, (StatusBytes{0, 0x81, 16}));
    EXPECT_EQ(CLng(rc->Value()), 0x81);
    EXPECT_EQ(CLng(readBack->Value()), 5);  // nothing stored
    EXPECT_TRUE(value->ToBeWritten());      // the write did not reach this selector
    EXPECT_EQ(readBack->ErrorCode(), CCommunicationObject::kEchoMismatchError);
    EXPECT_EQ(readBack->ErrorText(), "The reply to command 201 does not echo the request: data byte 0 is " +
                                         c.data.substr(1, 1) + ", 1 was sent");
    EXPECT_EQ(HexOf(host->Data), "09");
  }
}

TEST_F(DataExchangeTest, ARepeatedRequestSendsTheEarlierBytes) {
  auto value = MakeVar("value", 3, 1, Variant(std::int32_t{7}));
  auto transaction = MakeTransaction({ConstItem(1), VarItem(value)}, {VarItem(rc), VarItem(ds), ConstItem(1)});
  auto first = Request(130, transaction);
  const std::string document = exchange.BuildDataExchangeRequest(*first);
  value->SetValue(Variant(std::int32_t{9}));
  auto again = Request(130, transaction);
  again->RepeatRequestOf(*first);
  EXPECT_EQ(exchange.BuildDataExchangeRequest(*again), document);
  EXPECT_NE(document.find("byteArray=\"0107\""), std::string::npos) << document;
  EXPECT_FALSE(exchange.PostExecuteCommand(*again, ResponseDoc("0", "0", "02")));  // the echo is still checked
}

TEST_F(DataExchangeTest, ADelayedResponseIsNotTakenAsTheReply) {
  for (const char* code : {"33", "34"}) {
    a->SetValue(Variant(std::int32_t{1}));
    Evaluated(ResponseDoc(code, "0", "0A0B"), false);
    EXPECT_EQ(host->Result, -1) << code;
    EXPECT_EQ(CLng(a->Value()), 1) << code;
    EXPECT_EQ(CLng(rc->Value()), std::stoi(code));
  }
}

TEST_F(DataExchangeTest, EvaluationReturnsTheOutcomeAndLeavesTheHostToPublish) {
  struct Case {
    std::string doc;
    std::int32_t result;
    StatusBytes status;
    std::string data;  // the reply bytes taken over, "" for none
  };
  const Case cases[] = {
      {ResponseDoc("0", "64", "0A0B"), 0, {0, 0, 64}, "00 40 0A 0B"},
      {ResponseDoc("0", "0", "0A"), -1, {0, 0, 0}, "00 00 0A"},
      {ResponseDoc("8", "16", "0A"), 0, {8, 0, 16}, "08 10 0A"},
      {ResponseDoc("32", "16", ""), -1, {32, 0, 16}, ""},
      {ResponseDoc("34", "0", "0A0B"), -1, {34, 0, 0}, ""},
      {ResponseDoc("", "0", ""), -1, {0, 0x80, 0}, ""},
      {CommErrorDoc("communicationError=\"Timeout\""), -4, {0, 144, 0}, ""},
      {"this is no XML", -4, {0, 144, 0}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.doc);
    host->Status = {1, 2, 3};
    host->Results.clear();
    host->Data = {9};
    auto request = Request(3, MakeTransaction({}, {VarItem(rc), VarItem(ds), VarItem(a), VarItem(b)}));
    const ReplyOutcome outcome = exchange.EvaluateResponse(*request, c.doc);
    EXPECT_EQ(outcome.result, c.result);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.data ? HexOf(*outcome.data) : std::string(), c.data);
    EXPECT_EQ(outcome.Taken(), c.result == 0);
    // Nothing reached the host; publishing the outcome is what writes it.
    EXPECT_EQ(host->Status, (StatusBytes{1, 2, 3}));
    EXPECT_THAT(host->Results, ::testing::IsEmpty());
    EXPECT_EQ(HexOf(host->Data), "09");
    exchange.Publish(outcome);
    EXPECT_EQ(host->Status, c.status);
    EXPECT_EQ(host->Result, c.result);
    EXPECT_EQ(HexOf(host->Data), c.data.empty() ? "09" : c.data);
  }
}

class FakeAuditManager : public IAuditTrailManager, public IAuditTrailDownloadState {
public:
  bool Download = false;
  std::vector<std::string> Calls;
  std::int32_t AuditTrailMode() override { return 2; }
  bool OnStartTransaction(const std::string&) override {
    Calls.push_back("start");
    return true;
  }
  void OnAuditTrailEvent(const std::string& document) override { Calls.push_back("event|" + document); }
  bool OnEndTransaction(const std::string&) override {
    Calls.push_back("end");
    return true;
  }
  std::string GetAuditTrailDeviceVariableEventDocument(const DDVariablePtr&, const std::string& label,
                                                       const Variant& value, const Variant& old) override {
    return label + "=" + CStr(value) + (old.IsMissing() || old.IsEmpty() ? std::string() : " was " + CStr(old));
  }
  std::string GetAuditTrailInstanceVariableEventDocument(const DDVariablePtr&, const std::string&, const Variant&,
                                                         const Variant&) override {
    return "";
  }
  std::string GetAuditTrailFunctionEventDocument(const std::string&) override { return ""; }
  bool DownloadRunning() override { return Download; }
};

TEST_F(DataExchangeTest, AuditTrailSendsChangedRequestValuesOnce) {
  auto manager = std::make_shared<FakeAuditManager>();
  SetAuditTrailManager(manager);
  auto damping = MakeVar("damping", 0, 4, Variant(2.0f));
  damping->SetLabel("Damping|de|Daempfung");
  auto readBack = MakeVar("damping", 0, 4);
  auto transaction = MakeTransaction({VarItem(damping)}, {VarItem(rc), VarItem(ds), VarItem(readBack)});
  auto send = [&](const char* reply) {
    auto request = Request(34, transaction);
    EXPECT_TRUE(exchange.PostExecuteCommand(*request, ResponseDoc("0", "0", reply)));
  };
  send("40000000");  // the device confirms 2
  EXPECT_THAT(manager->Calls, ::testing::ElementsAre("start", "event|Damping=2", "end"));
  send("40400000");  // the same value again: nothing; the device now reports 3
  EXPECT_EQ(manager->Calls.size(), 3u);
  send("40000000");  // 2 differs from the 3 read back: a second audit transaction
  EXPECT_EQ(manager->Calls.size(), 6u);
  EXPECT_EQ(manager->Calls[4], "event|Damping=2 was 3");
  manager->Download = true;
  damping->SetValue(Variant(6.0f));
  send("40C00000");
  EXPECT_EQ(manager->Calls.size(), 6u);
  SetAuditTrailManager(nullptr);
}

}  // namespace
}  // namespace qv::testing
