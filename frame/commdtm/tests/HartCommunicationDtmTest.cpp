/*
 * Drives the HART communication channel against a simulated transmitter, on an event loop whose
 * clock moves only when a test moves it. A test hands a request document to the channel, runs the
 * loop, and finds the answer in the recorded events; the transport in between passes each command
 * to the device. Tests keep hold of the device to inject faults, count the commands that reached
 * it and read its state. Answers pile up across steps, so they are cleared before a step that
 * counts them. Time-outs are checked to the millisecond: nothing one millisecond early, the answer
 * on the next.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <utility>

#include <memory>
#include <string>

#include "frame/commdtm/HartCommunicationDtm.h"
#include "frame/commdtm/SimulatedTransport.h"
#include "frame/commdtm/tests/CommDtmTestSupport.h"
#include "platform/hart/ChannelErrors.h"
#include "platform/hart/DelayedResponse.h"
#include "platform/hart/HartCodes.h"
#include "platform/hart/HartHexText.h"
#include "frame/simdevice/SimulatedQ480.h"
#include "platform/com/Guid.h"
#include "platform/eventloop/ManualEventLoop.h"
#include "platform/fdt/FdtTypes.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlElement.h"
#include "platform/xml/XmlNodeList.h"

namespace qv {
namespace {

using commtest::Attr;
using commtest::ConnectRequestDocument;
using commtest::DataExchangeRequestDocument;
using commtest::DisconnectRequestDocument;
using commtest::RecordingEvents;

const std::string kHart(FdtProtocol::Hart);

// The parts every channel test shares. The test and the transport hold the same device, so a fault
// injected here meets the channel's next matching command.
class HartCommunicationDtmTest : public ::testing::Test {
protected:
  HartCommunicationDtmTest() {
    SimStartConfig start;
    start.process.noise = 0.0;
    device = std::make_shared<SimulatedQ480>(start);
    transport = std::make_shared<SimulatedTransport>(device);
    dtm = HartCommunicationDtm::Create(transport);
  }

  // Connects and returns the communication reference.
  std::string Connect() {
    // EXPECT and not ASSERT, here and in Exchange: GoogleTest's fatal assertions return without a
    // value, so they do not compile in a function that returns a string.
    EXPECT_TRUE(dtm->ConnectRequest(events, "c-1", kHart, ConnectRequestDocument("TT-480", 0)));
    loop->RunUntilIdle();
    EXPECT_TRUE(dtm->IsConnected());
    const std::string reference = dtm->CommunicationReference();
    // The connect answer is dropped so that the caller starts from an empty list, as Exchange
    // needs.
    events->answers.clear();
    return reference;
  }

  // Sends one transaction and returns its answer document.
  std::string Exchange(const std::string& reference, int command, const std::string& hex = "") {
    // Needs an empty answer list and no other request pending, since exactly one answer is
    // expected afterwards. The fixed identifier "t-x" can be reused because each exchange is
    // answered before the next begins. The answer's kind is not checked: a communication error
    // comes back as a document too.
    EXPECT_TRUE(dtm->TransactionRequest("t-x", DataExchangeRequestDocument(reference, command, hex))) << dtm->LastRefusal();
    loop->RunUntilIdle();
    EXPECT_EQ(events->answers.size(), 1u);
    // back() on an empty vector is undefined behaviour, so a missing answer gives an empty
    // document.
    std::string document = events->answers.empty() ? "" : events->answers.back().document;
    events->answers.clear();
    return document;
  }

  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>();
  // Declared after the loop and before the channel. Members are built in order and destroyed in
  // reverse, so the loop is the current one before the channel is created and until it is gone.
  ScopedCurrentEventLoop scope{loop};
  std::shared_ptr<SimulatedQ480> device;
  std::shared_ptr<SimulatedTransport> transport;
  std::shared_ptr<HartCommunicationDtm> dtm;
  std::shared_ptr<RecordingEvents> events = std::make_shared<RecordingEvents>();
};

TEST_F(HartCommunicationDtmTest, SupportedProtocolsNameTheHartBusCategory) {
  auto doc = XmlDocument::Create();
  ASSERT_TRUE(doc->LoadXml(dtm->GetSupportedProtocols()));
  auto categories = doc->getElementsByTagName("fdt:BusCategories");
  ASSERT_EQ(categories->length(), 1);
  // The cast gives null when the child is not an element, and the assertion below then ends the
  // test before the pointer is used.
  auto category = std::dynamic_pointer_cast<XmlElement>(categories->item(0)->firstChild());
  ASSERT_TRUE(category);
  EXPECT_EQ(category->getAttribute("busCategory"), kHart);
  auto type = std::dynamic_pointer_cast<XmlElement>(category->firstChild());
  ASSERT_TRUE(type);
  EXPECT_EQ(type->getAttribute("communicationType"), "supported");
}

// The channel identifies the device itself: the tag in the answer comes from the device, and the
// "ignored" of the request appears nowhere.
TEST_F(HartCommunicationDtmTest, ConnectAnswersLaterWithTheDeviceIdentity) {
  ASSERT_TRUE(dtm->ConnectRequest(events, "c-1", kHart, ConnectRequestDocument("ignored", 0)));
  EXPECT_TRUE(events->answers.empty());  // never inside the call
  loop->RunUntilIdle();
  ASSERT_EQ(events->answers.size(), 1u);
  const auto& answer = events->answers[0];
  EXPECT_EQ(answer.kind, "connect");
  EXPECT_EQ(answer.invokeId, "c-1");
  const std::string& doc = answer.document;
  EXPECT_FALSE(Attr(doc, "FDT/fdt:CommunicationError", "communicationError"));
  EXPECT_EQ(Attr(doc, "FDT/ConnectResponse", "fdt:tag"), "TT-480");  // the device's own tag
  const auto reference = Attr(doc, "FDT/ConnectResponse", "communicationReference");
  ASSERT_TRUE(reference);
  EXPECT_TRUE(IsGuidText(*reference));
  // The reference is a GUID written without braces; later requests must carry exactly this text.
  EXPECT_NE(reference->front(), '{');
  EXPECT_EQ(*reference, dtm->CommunicationReference());
  const std::uint32_t id = device->State().identity.deviceId;
  EXPECT_EQ(Attr(doc, "FDT/ConnectResponse/LongAddress", "manufacturerId"), "249");
  EXPECT_EQ(Attr(doc, "FDT/ConnectResponse/LongAddress", "deviceTypeId"), "23422");
  // The device id is split into three bytes, highest first: 0x123456 would give 18, 52 and 86. The
  // top part is not masked, so the comparison holds for an id of at most 24 bits.
  EXPECT_EQ(Attr(doc, "FDT/ConnectResponse/LongAddress", "address1"), std::to_string(id >> 16));
  EXPECT_EQ(Attr(doc, "FDT/ConnectResponse/LongAddress", "address2"), std::to_string((id >> 8) & 0xFF));
  EXPECT_EQ(Attr(doc, "FDT/ConnectResponse/LongAddress", "address3"), std::to_string(id & 0xFF));
  EXPECT_EQ(Attr(doc, "FDT/ConnectResponse/ShortAddress", "shortAddress"), "0");
  // A clean connect costs one command 0 for the identity and one command 13 for the tag. The retry
  // and stop tests below count against this.
  EXPECT_EQ(device->CommandCount(0), 1u);
  EXPECT_EQ(device->CommandCount(13), 1u);
}

TEST_F(HartCommunicationDtmTest, TransactionAnswersWithStatusAndData) {
  const std::string reference = Connect();
  ASSERT_TRUE(dtm->TransactionRequest("t-1", DataExchangeRequestDocument(reference, 13)));
  EXPECT_TRUE(events->answers.empty());
  loop->RunUntilIdle();
  ASSERT_EQ(events->answers.size(), 1u);
  EXPECT_EQ(events->answers[0].kind, "transaction");
  EXPECT_EQ(events->answers[0].invokeId, "t-1");
  const std::string doc = events->answers[0].document;
  EXPECT_EQ(Attr(doc, "FDT/DataExchangeResponse/Status/CommandResponse", "value"), "0");
  EXPECT_EQ(Attr(doc, "FDT/DataExchangeResponse/Status", "deviceStatus"), "0");
  EXPECT_EQ(Attr(doc, "FDT/DataExchangeResponse", "communicationReference"), reference);
  const auto bytes = Attr(doc, "FDT/DataExchangeResponse/fdt:CommunicationData", "byteArray");
  ASSERT_TRUE(bytes);
  // Two hex digits a byte: 6 bytes of packed tag, 12 of descriptor and 3 of date make 21 bytes, so
  // 42 digits.
  EXPECT_EQ(bytes->size(), 42u);  // 21 bytes: tag, descriptor, date
  // The expected bytes come from asking the device directly, past channel and transport, so the
  // test holds whatever tag and date the simulation starts with.
  EXPECT_EQ(*bytes, HartHexText(device->Handle(13, {}).data));
  events->answers.clear();

  // Request data travel to the device; the write shows in the device status of its reply.
  const std::string write = Exchange(reference, 6, "0300");
  // Command 6 carries polling address 3 and loop current mode 0, and the device echoes both. Mode
  // 0 fixes the loop current, hence the second status bit below besides the one for the changed
  // configuration.
  EXPECT_EQ(Attr(write, "FDT/DataExchangeResponse/fdt:CommunicationData", "byteArray"), "0300");
  EXPECT_EQ(Attr(write, "FDT/DataExchangeResponse/Status", "deviceStatus"),
            std::to_string(HartDeviceStatus::ConfigurationChanged | HartDeviceStatus::LoopCurrentFixed));
  EXPECT_EQ(device->State().configuration.pollingAddress, 3);

  // An extended command passes through command 31 with its number in the data.
  const std::string extended = Exchange(reference, 31, "03E807");
  // 03E8 is command 1000 and 07 its one data byte. The device answers 64, command not implemented,
  // and returns just the number. This exchange also shows that the connection survives the change
  // of polling address made above.
  EXPECT_EQ(Attr(extended, "FDT/DataExchangeResponse/Status/CommandResponse", "value"), "64");
  EXPECT_EQ(Attr(extended, "FDT/DataExchangeResponse/fdt:CommunicationData", "byteArray"), "03E8");
}

// Three transactions and a disconnect are queued before the loop runs. Accepting the disconnect
// shuts the queue, so t-4 is refused although the connection is still up, while the three already
// accepted are answered first.
TEST_F(HartCommunicationDtmTest, RequestsRunOneAtATimeInOrderAndDisconnectWaitsForThem) {
  const std::string reference = Connect();
  for (const char* id : {"t-1", "t-2", "t-3"})
    ASSERT_TRUE(dtm->TransactionRequest(id, DataExchangeRequestDocument(reference, 1)));
  ASSERT_TRUE(dtm->DisconnectRequest("d-1", DisconnectRequestDocument(reference)));
  EXPECT_FALSE(dtm->TransactionRequest("t-4", DataExchangeRequestDocument(reference, 1)));  // after the disconnect
  EXPECT_TRUE(events->answers.empty());
  // A single pass over the pending events, not RunUntilIdle: with three requests queued, the
  // device must have seen only the first.
  loop->ProcessPendingEvents();
  EXPECT_EQ(device->CommandCount(1), 1u);  // one transaction at a time
  loop->RunUntilIdle();
  ASSERT_EQ(events->answers.size(), 4u);
  EXPECT_EQ(events->answers[0].invokeId, "t-1");
  EXPECT_EQ(events->answers[1].invokeId, "t-2");
  EXPECT_EQ(events->answers[2].invokeId, "t-3");
  EXPECT_EQ(events->answers[3].kind, "disconnect");
  EXPECT_EQ(events->answers[3].invokeId, "d-1");
  EXPECT_EQ(Attr(events->answers[3].document, "FDT/DisconnectResponse", "communicationReference"), reference);
  EXPECT_FALSE(dtm->IsConnected());
  EXPECT_FALSE(transport->IsOpen());
  EXPECT_FALSE(dtm->TransactionRequest("t-5", DataExchangeRequestDocument(reference, 1)));

  // The channel can connect again.
  EXPECT_TRUE(dtm->ConnectRequest(events, "c-2", kHart, ConnectRequestDocument("", 0)));
  loop->RunUntilIdle();
  EXPECT_TRUE(dtm->IsConnected());
  // Each connection gets its own reference, so one kept from the earlier connection does not match
  // the new one.
  EXPECT_NE(dtm->CommunicationReference(), reference);
}

// A refusal is the false return value alone: no callback follows, so a caller must not wait for an
// answer. Each call breaks one precondition, in turn no event receiver, no invoke identifier, a
// foreign protocol, broken XML and a polling address past 63, the highest HART allows.
TEST_F(HartCommunicationDtmTest, RequestsTheChannelCannotTakeAreRefusedWithoutAnswer) {
  EXPECT_FALSE(dtm->ConnectRequest(nullptr, "c", kHart, ConnectRequestDocument("", 0)));
  EXPECT_FALSE(dtm->ConnectRequest(events, "", kHart, ConnectRequestDocument("", 0)));
  EXPECT_FALSE(dtm->ConnectRequest(events, "c", std::string(FdtProtocol::Profibus), ConnectRequestDocument("", 0)));
  EXPECT_FALSE(dtm->ConnectRequest(events, "c", kHart, "<FDT><Connect"));
  EXPECT_FALSE(dtm->ConnectRequest(events, "c", kHart, ConnectRequestDocument("", 64)));
  EXPECT_FALSE(dtm->TransactionRequest("t", DataExchangeRequestDocument("r", 0)));  // not connected
  EXPECT_FALSE(dtm->DisconnectRequest("d", DisconnectRequestDocument("r")));
  loop->RunUntilIdle();
  EXPECT_TRUE(events->answers.empty());

  // The protocol identifier may come in braces and in lower case.
  EXPECT_TRUE(dtm->ConnectRequest(events, "c", "{036d1498-387b-11d4-86e1-00e0987270b9}", ConnectRequestDocument("", 0)));
  EXPECT_FALSE(dtm->ConnectRequest(events, "c2", kHart, ConnectRequestDocument("", 0)));  // already connecting
  loop->RunUntilIdle();
  const std::string reference = dtm->CommunicationReference();
  events->answers.clear();

  // In order: a reference that is not this connection's, a command number that does not fit one
  // byte, an odd count of hex digits, letters that are no hex digits, and a document without a
  // request.
  const std::string refusedFrames[] = {
      DataExchangeRequestDocument("other", 1),
      DataExchangeRequestDocument(reference, 300),
      DataExchangeRequestDocument(reference, 18, "ABC"),
      DataExchangeRequestDocument(reference, 18, "GG"),
      "<FDT/>",
  };
  for (const std::string& frame : refusedFrames) {
    EXPECT_FALSE(dtm->TransactionRequest("t", frame)) << frame;
    EXPECT_FALSE(dtm->LastRefusal().empty());
  }
  EXPECT_FALSE(dtm->DisconnectRequest("d", DisconnectRequestDocument("other")));
  // An invoke identifier must be unique among pending requests, since it is all that ties an
  // answer to its request. Once answered it may be used again, as the time-out test below does.
  ASSERT_TRUE(dtm->TransactionRequest("same", DataExchangeRequestDocument(reference, 1)));
  EXPECT_FALSE(dtm->TransactionRequest("same", DataExchangeRequestDocument(reference, 1)));
  EXPECT_FALSE(dtm->SequenceBegin("s", ""));
  loop->RunUntilIdle();
  // The accepted "same" is answered; its refused twin leaves no trace.
  EXPECT_EQ(events->answers.size(), 1u);
}

// An answer that arrives, even one reporting an error, is a DataExchangeResponse with a status;
// the CommunicationError element is kept for exchanges without a usable reply. Each fault here
// shows in one exchange and is spent, so the next one can be injected straight after.
TEST_F(HartCommunicationDtmTest, DeviceErrorsArriveAsStatusNotAsFailure) {
  const std::string reference = Connect();
  device->InjectFault(SimFault::BusyOn(3));
  std::string doc = Exchange(reference, 3);
  // 32 is the HART response code for busy. The channel passes it on at once and leaves any retry
  // of a transaction to the DTM, unlike during a connect.
  EXPECT_EQ(Attr(doc, "FDT/DataExchangeResponse/Status/CommandResponse", "value"), "32");
  EXPECT_FALSE(Attr(doc, "FDT/DataExchangeResponse/fdt:CommunicationData", "byteArray"));
  EXPECT_FALSE(Attr(doc, "FDT/fdt:CommunicationError", "communicationError"));

  device->InjectFault(SimFault::CommErrorOn(kEveryCommand));
  doc = Exchange(reference, 3);
  EXPECT_FALSE(Attr(doc, "FDT/DataExchangeResponse/Status/CommandResponse", "value"));
  // 136 is 0x88. The high bit of the first status byte marks a communication error, so the value
  // stands under CommunicationStatus and there is no CommandResponse.
  EXPECT_EQ(Attr(doc, "FDT/DataExchangeResponse/Status/CommunicationStatus", "value"), "136");

  device->InjectFault(SimFault::ShortReplyOn(kEveryCommand, 4));
  doc = Exchange(reference, 3);
  // 40 digits are 20 bytes. The channel hands a shortened reply on as it came; checking its length
  // is up to the reader of the data.
  EXPECT_EQ(Attr(doc, "FDT/DataExchangeResponse/fdt:CommunicationData", "byteArray")->size(), 40u);

  device->InjectFault(SimFault::RefusalOn(kEveryCommand));
  EXPECT_EQ(Attr(Exchange(reference, 3), "FDT/DataExchangeResponse/Status/CommandResponse", "value"), "16");

  // Set in the device's state directly, without a command, so the write below is the first the
  // device sees under protection. Its answer 7 means write protected.
  device->State().configuration.writeProtect = 1;
  EXPECT_EQ(Attr(Exchange(reference, 19, "000001"), "FDT/DataExchangeResponse/Status/CommandResponse", "value"), "7");
}

// Two rounds show that a time-out ends its own request and nothing else: the connection stays up
// and the next request gets its full 2000 ms. Always keeps the fault in place for both.
TEST_F(HartCommunicationDtmTest, SilentDeviceIsACommunicationErrorAfterTheTimeOut) {
  const std::string reference = Connect();
  device->InjectFault(SimFault::NoAnswerOn(kEveryCommand).Always());  // lost mid-way
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(dtm->TransactionRequest("t", DataExchangeRequestDocument(reference, 1)));
    loop->AdvanceTime(1999);
    EXPECT_TRUE(events->answers.empty());
    loop->AdvanceTime(1);
    ASSERT_EQ(events->answers.size(), 1u);
    EXPECT_EQ(Attr(events->answers[0].document, "FDT/fdt:CommunicationError", "communicationError"), "timeout");
    EXPECT_NE(Attr(events->answers[0].document, "FDT/fdt:CommunicationError", "descriptor")->find("2000 ms"),
              std::string::npos);
    events->answers.clear();
  }
  // The channel stays usable once the device answers again.
  device->ClearFaults();
  EXPECT_EQ(Attr(Exchange(reference, 1), "FDT/DataExchangeResponse/Status/CommandResponse", "value"), "0");
}

// Two busy replies and then a good one make three command 0 requests. With no device at the
// address, each of the three attempts runs into its 2000 ms time-out, so the failure comes at 6000
// ms.
TEST_F(HartCommunicationDtmTest, ConnectRetriesAndReportsAMissingDevice) {
  device->InjectFault(SimFault::BusyOn(0).Times(2));
  ASSERT_TRUE(dtm->ConnectRequest(events, "c-1", kHart, ConnectRequestDocument("", 0)));
  loop->RunUntilIdle();
  EXPECT_TRUE(dtm->IsConnected());
  EXPECT_EQ(device->CommandCount(0), 3u);
  // The first connection must be closed before the same channel can take another connect.
  ASSERT_TRUE(dtm->DisconnectRequest("d", DisconnectRequestDocument(dtm->CommunicationReference())));
  loop->RunUntilIdle();
  events->answers.clear();

  // The simulated device sits at polling address 0, so nothing answers at 5.
  ASSERT_TRUE(dtm->ConnectRequest(events, "c-2", kHart, ConnectRequestDocument("TT-480", 5)));
  loop->AdvanceTime(3 * 2000 - 1);
  EXPECT_TRUE(events->answers.empty());
  loop->AdvanceTime(1);
  ASSERT_EQ(events->answers.size(), 1u);
  const std::string doc = events->answers[0].document;
  EXPECT_EQ(events->answers[0].invokeId, "c-2");
  EXPECT_EQ(Attr(doc, "FDT/fdt:CommunicationError", "communicationError"), "deviceNotFound");
  EXPECT_NE(Attr(doc, "FDT/fdt:CommunicationError", "descriptor")->find("polling address 5"), std::string::npos);
  EXPECT_FALSE(Attr(doc, "FDT/ConnectResponse", "communicationReference"));
  EXPECT_FALSE(dtm->IsConnected());
  EXPECT_FALSE(transport->IsOpen());
}

// A delayed response to command 0 is asked for again with the same request, without using up a
// connect attempt; one that does not end within the bound fails the connect and says so. A lost
// delayed result is asked for again as a new request within the same bound. A conflict with
// another delayed response is retried as busy.
TEST_F(HartCommunicationDtmTest, ConnectAsksForADelayedIdentityAgainWithinTheBound) {
  struct Case {
    SimFault fault;
    bool connects;
    // Command 0 requests the device must have counted, the last successful one included.
    std::size_t identityRequests;
    const char* says;
  };
  // Four delayed replies and the real one make 5 requests, three lost results and the real one 4.
  // Endless delays or losses stop at the bound of 30. A conflict counts as busy and uses up
  // connect attempts: two and a success make 3, and an endless one also ends at 3.
  const Case cases[] = {
      {SimFault::DelayedOn(0).Times(4), true, 5, ""},
      {SimFault::DelayedOn(0).Always(), false, static_cast<std::size_t>(kDelayedResponseSends),
       "did not end its delayed response to command 0 within 30 requests (last response code 34)"},
      {SimFault::RefusalOn(0, HartResponseCode::DelayedResponseDead).Times(3), true, 4, ""},
      {SimFault::RefusalOn(0, HartResponseCode::DelayedResponseDead).Always(), false,
       static_cast<std::size_t>(kDelayedResponseSends),
       "lost its delayed response to command 0 (response code 35) in each of 30 requests"},
      {SimFault::RefusalOn(0, HartResponseCode::DelayedResponseConflict).Times(2), true, 3, ""},
      {SimFault::RefusalOn(0, HartResponseCode::DelayedResponseConflict).Always(), false, 3,
       "stayed busy (response code 36)"},
  };
  int connects = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.identityRequests);
    SimStartConfig start;
    // A new device, transport and channel for each case: command counts start at zero and no fault
    // is left over. The event loop and the receiver carry on.
    device = std::make_shared<SimulatedQ480>(start);
    transport = std::make_shared<SimulatedTransport>(device);
    dtm = HartCommunicationDtm::Create(transport);
    events->answers.clear();
    device->InjectFault(c.fault);
    ASSERT_TRUE(dtm->ConnectRequest(events, "c-" + std::to_string(++connects), kHart, ConnectRequestDocument("", 0)));
    loop->RunUntilIdle();
    EXPECT_EQ(dtm->IsConnected(), c.connects);
    EXPECT_EQ(device->CommandCount(0), c.identityRequests);
    ASSERT_EQ(events->answers.size(), 1u);
    if (!c.connects) {
      const auto descriptor = Attr(events->answers[0].document, "FDT/fdt:CommunicationError", "descriptor");
      ASSERT_TRUE(descriptor);
      EXPECT_NE(descriptor->find(c.says), std::string::npos) << *descriptor;
    }
  }
}

TEST_F(HartCommunicationDtmTest, WrongDeviceStillConnectsAndShowsItsIdentity) {
  device->InjectFault(SimFault::WrongIdentity());
  ASSERT_TRUE(dtm->ConnectRequest(events, "c-1", kHart, ConnectRequestDocument("", 0)));
  loop->RunUntilIdle();
  ASSERT_EQ(events->answers.size(), 1u);
  // 23297 is 0x5B01, where the unaltered device gives 23422, or 0x5B7E. The channel reports what
  // it reads and does not compare it with an expected type.
  EXPECT_EQ(Attr(events->answers[0].document, "FDT/ConnectResponse/LongAddress", "deviceTypeId"), "23297");
  events->answers.clear();
  // Its identity reply reaches the DTM, which judges it.
  const std::string doc = Exchange(dtm->CommunicationReference(), 0);
  // The first three reply bytes: FE, then 5B01, the same device type as in the connect answer
  // above.
  EXPECT_EQ(Attr(doc, "FDT/DataExchangeResponse/fdt:CommunicationData", "byteArray")->substr(0, 6), "FE5B01");
}

// An abort drops the request out and the one waiting, without an answer for either; OnAbort with
// the reference is the one callback. The state changes inside the call, the callback comes when
// the loop runs.
TEST_F(HartCommunicationDtmTest, AbortDropsPendingWorkAndAnswersWithOnAbortLater) {
  const std::string reference = Connect();
  device->InjectFault(SimFault::NoAnswerOn(kEveryCommand).Always());
  ASSERT_TRUE(dtm->TransactionRequest("t-1", DataExchangeRequestDocument(reference, 1)));
  ASSERT_TRUE(dtm->TransactionRequest("t-2", DataExchangeRequestDocument(reference, 1)));
  // Puts t-1 on the wire, 1500 ms short of its time-out, with t-2 still queued behind it.
  loop->AdvanceTime(500);
  // A reference that is not the current connection's is ignored.
  dtm->Abort("not-this-one");
  EXPECT_TRUE(dtm->IsConnected());
  dtm->Abort(reference);
  EXPECT_TRUE(events->answers.empty());
  EXPECT_FALSE(dtm->IsConnected());
  // Runs far past t-1's time-out, so a timer left behind by the abort would show up as a second
  // answer.
  loop->AdvanceTime(10000);
  ASSERT_EQ(events->answers.size(), 1u);
  EXPECT_EQ(events->answers[0].kind, "abort");
  EXPECT_EQ(events->answers[0].invokeId, reference);
  device->ClearFaults();
  events->answers.clear();
  ASSERT_TRUE(dtm->ConnectRequest(events, "c-2", kHart, ConnectRequestDocument("", 0)));
  loop->RunUntilIdle();
  EXPECT_TRUE(dtm->IsConnected());
}

// A cancel answers the exchange out, those waiting and every later one at once as cancelled (not
// as a device that did not answer: a mark of its own), the one cut on the wire by its own account;
// the reply still on its way is dropped, and a disconnect still ends the connection.
TEST_F(HartCommunicationDtmTest, CancelledRequestsAreAnsweredAtOnceAsCancelled) {
  const std::string reference = Connect();
  device->InjectFault(SimFault::NoAnswerOn(kEveryCommand).Always());
  ASSERT_TRUE(dtm->TransactionRequest("t-1", DataExchangeRequestDocument(reference, 1)));
  ASSERT_TRUE(dtm->TransactionRequest("t-2", DataExchangeRequestDocument(reference, 2)));
  loop->AdvanceTime(500);
  EXPECT_TRUE(events->answers.empty());
  // The command cut on the wire.
  EXPECT_EQ(dtm->CancelRequests({"cut (Ctrl-C)", "not sent (Ctrl-C)"}), 1);
  // Still accepted after the cancel, and answered as cancelled like the others, so a caller in
  // mid-sequence gets its answer and no refusal.
  ASSERT_TRUE(dtm->TransactionRequest("t-3", DataExchangeRequestDocument(reference, 3)));
  loop->RunUntilIdle();
  // The clock has not moved since the cancel: no answer waited for the 2000 ms time-out.
  EXPECT_EQ(loop->Now(), 500);
  ASSERT_EQ(events->answers.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& answer = events->answers[i];
    char mark[16];
    // The errorCode attribute is upper-case hex without prefix or leading zeros. Eight digits and
    // the terminator fit the 16 characters; the cast gives %X the unsigned argument it requires.
    std::snprintf(mark, sizeof mark, "%X", static_cast<unsigned>(kChannelRequestCancelled));
    EXPECT_EQ(answer.invokeId, "t-" + std::to_string(i + 1));
    EXPECT_EQ(Attr(answer.document, "FDT/fdt:CommunicationError", "communicationError"), "abort");
    EXPECT_EQ(Attr(answer.document, "FDT/fdt:CommunicationError", "descriptor"),
              i == 0 ? "cut (Ctrl-C)" : "not sent (Ctrl-C)");
    EXPECT_EQ(Attr(answer.document, "FDT/fdt:CommunicationError", "errorCode"), mark);
  }
  // The last failure is that of the latest request answered, t-3, and not of the one cut first.
  EXPECT_EQ(dtm->LastFailure(), "Command 3: not sent (Ctrl-C)");
  EXPECT_EQ(dtm->LastFailureCode(), kChannelRequestCancelled);
  events->answers.clear();
  // Well past t-1's time-out: the exchange that was cut must not be answered a second time.
  loop->AdvanceTime(10000);
  EXPECT_TRUE(events->answers.empty());
  ASSERT_TRUE(dtm->DisconnectRequest("d-1", DisconnectRequestDocument(reference)));
  loop->RunUntilIdle();
  ASSERT_EQ(events->answers.size(), 1u);
  EXPECT_EQ(events->answers[0].kind, "disconnect");
  EXPECT_FALSE(dtm->IsConnected());
  // A new connection is not cancelled.
  device->ClearFaults();
  events->answers.clear();
  const std::string again = Connect();
  EXPECT_EQ(Attr(Exchange(again, 1), "FDT/DataExchangeResponse/Status/CommandResponse", "value"), "0");
}

// A connect the frame stops sends nothing after the request out: stopped while the first command 0
// waits for a silent device (it ends at that request's time-out), at the retry of a busy one,
// before the tag read, while a silent tag read is out (its time-out, no connection), or before
// anything was sent (the session not even opened).
TEST_F(HartCommunicationDtmTest, AStoppedConnectSendsNothingAfterTheRequestOut) {
  enum class StopWhen { AfterOneSecond, AfterTheFirstCommandZero, AtOnce };
  struct Case {
    const char* name;
    SimFault fault;
    StopWhen when;
    std::size_t identityRequests;
    std::size_t tagReads;
    // When the answer is due after the connect began; 0 means that it comes without the clock
    // moving.
    int endsAtMs;
  };
  // A busy fault on command 99 never meets a connect, which sends 0 and 13, so in those two cases
  // the device answers normally. In the tag read case command 0 is answered at once and the stop
  // falls into the wait for command 13: one request of each, ending at 2000 ms.
  const Case cases[] = {
      {"silent", SimFault::NoAnswerOn(0).Always(), StopWhen::AfterOneSecond, 1, 0, 2000},
      {"busy", SimFault::BusyOn(0).Always(), StopWhen::AfterTheFirstCommandZero, 1, 0, 0},
      {"answering", SimFault::BusyOn(99).Always(), StopWhen::AfterTheFirstCommandZero, 1, 0, 0},
      {"silent tag read", SimFault::NoAnswerOn(13).Always(), StopWhen::AfterOneSecond, 1, 1, 2000},
      {"before", SimFault::BusyOn(99).Always(), StopWhen::AtOnce, 0, 0, 0},
  };
  int connects = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    device = std::make_shared<SimulatedQ480>(SimStartConfig{});
    device->InjectFault(c.fault);
    transport = std::make_shared<SimulatedTransport>(device);
    const std::int64_t started = loop->Now();
    HartCommunicationOptions options;
    int openings = 0;
    // Expected to run once in every case, also when the stop is in force before anything is sent.
    options.beforeOpening = [&] { ++openings; };
    options.stopConnecting = [&] {
      switch (c.when) {
        case StopWhen::AfterOneSecond:
          // Measured from this case's start, because the loop's clock runs on from one case to the
          // next.
          return loop->Now() - started >= 1000;
        case StopWhen::AfterTheFirstCommandZero:
          return device->CommandCount(0) >= 1;
        case StopWhen::AtOnce:
          break;
      }
      // AtOnce leaves the switch and gets here, so the connect is stopped from the first time the
      // channel asks.
      return true;
    };
    dtm = HartCommunicationDtm::Create(transport, options);
    events->answers.clear();
    ASSERT_TRUE(dtm->ConnectRequest(events, "c-" + std::to_string(++connects), kHart, ConnectRequestDocument("", 0)));
    if (c.endsAtMs > 0) {
      // The stop is in force from 1000 ms, yet the answer comes at 2000: the request already out
      // is waited for, and only the next one is withheld.
      loop->AdvanceTime(c.endsAtMs - 1);
      EXPECT_TRUE(events->answers.empty());
      loop->AdvanceTime(1);
    } else {
      loop->RunUntilIdle();
    }
    ASSERT_EQ(events->answers.size(), 1u);
    // A retry or a leftover timer would have fired by now and added an answer.
    loop->AdvanceTime(10000);
    EXPECT_EQ(events->answers.size(), 1u);
    EXPECT_EQ(Attr(events->answers[0].document, "FDT/fdt:CommunicationError", "communicationError"), "abort");
    EXPECT_FALSE(dtm->IsConnected());
    EXPECT_FALSE(transport->IsOpen());
    EXPECT_EQ(device->CommandCount(0), c.identityRequests);
    EXPECT_EQ(device->CommandCount(13), c.tagReads);
    EXPECT_EQ(openings, 1);
  }
}

// A cancel that keeps a command leaves its exchanges to go on, the one out to its reply or its
// time-out, and answers every other at once as cancelled.
TEST_F(HartCommunicationDtmTest, ACancelCanKeepACommandGoingOn) {
  const std::string reference = Connect();
  device->InjectFault(SimFault::NoAnswerOn(kEveryCommand).Always());
  ASSERT_TRUE(dtm->TransactionRequest("t-1", DataExchangeRequestDocument(reference, 18)));
  ASSERT_TRUE(dtm->TransactionRequest("t-2", DataExchangeRequestDocument(reference, 3)));
  loop->AdvanceTime(500);
  // The exchange on the wire is the kept command 18, so nothing is cut and the result is -1. The
  // predicate decides for requests made later too: t-3 below goes on because it is command 18.
  EXPECT_EQ(dtm->CancelRequests({"cancelled (Ctrl-C)", "not sent (Ctrl-C)"},
                                [](std::int32_t command) { return command == 18; }),
            -1);
  ASSERT_TRUE(dtm->TransactionRequest("t-3", DataExchangeRequestDocument(reference, 18)));
  // 500 and 1499 make 1999 ms. Not even the cancelled t-2 has been answered yet, as it stands
  // behind t-1: answers keep the order of the requests, so its abort follows t-1's time-out at
  // 2000.
  loop->AdvanceTime(1499);
  EXPECT_TRUE(events->answers.empty());
  loop->AdvanceTime(1);
  loop->RunUntilIdle();
  ASSERT_EQ(events->answers.size(), 2u);
  EXPECT_EQ(Attr(events->answers[0].document, "FDT/fdt:CommunicationError", "communicationError"), "timeout");
  EXPECT_EQ(Attr(events->answers[1].document, "FDT/fdt:CommunicationError", "communicationError"), "abort");
  // The cancelled command 3 was answered without reaching the device.
  EXPECT_EQ(device->CommandCount(3), 0u);
  // t-3 went out once t-1 had timed out at 2000 ms, so its own time-out falls at 4000.
  loop->AdvanceTime(2000);
  ASSERT_EQ(events->answers.size(), 3u);
  EXPECT_EQ(Attr(events->answers[2].document, "FDT/fdt:CommunicationError", "communicationError"), "timeout");
  EXPECT_EQ(device->CommandCount(18), 2u);
}

// The simulated transport, but while `pending` its open and its transactions wait as for a TCP
// connect that is not answered, until StopConnecting drops them.
class PendingConnectTransport : public SimulatedTransport {
public:
  using SimulatedTransport::SimulatedTransport;
  // While pending, the handler is dropped and never called. The channel gets no word from the
  // transport and has to end the request itself after StopConnecting.
  void Open(OpenHandler done) override {
    if (!pending) return SimulatedTransport::Open(std::move(done));
    waiting = true;
  }
  void Transact(const HartAddress& address, std::uint8_t command, std::vector<std::uint8_t> data,
                ReplyHandler done) override {
    if (!pending) return SimulatedTransport::Transact(address, command, std::move(data), std::move(done));
    waiting = true;
  }
  // Reads and clears the flag in one step: the first call names the host whose connect was
  // dropped, a further one gives an empty text.
  std::string StopConnecting() override { return std::exchange(waiting, false) ? "host:1" : ""; }
  bool pending = false;
  bool waiting = false;
};

// A connect still pending is stopped for the channel's connect, which ends as stopped at once, and
// for a request the cancel cut; one for a request the cancel keeps goes on.
TEST_F(HartCommunicationDtmTest, APendingConnectIsStoppedUnlessTheCancelKeepsItsRequest) {
  // Wraps the fixture's device; the fixture's own transport plays no part in this test.
  auto pending = std::make_shared<PendingConnectTransport>(device);
  dtm = HartCommunicationDtm::Create(pending);
  pending->pending = true;
  ASSERT_TRUE(dtm->ConnectRequest(events, "c-1", kHart, ConnectRequestDocument("TT-480", 0)));
  // The text comes from the transport and tells the caller which connect was given up. The
  // channel's connect then ends as an abort without the clock moving.
  EXPECT_EQ(dtm->StopConnecting(), "host:1");
  loop->RunUntilIdle();
  ASSERT_EQ(events->answers.size(), 1u);
  EXPECT_EQ(Attr(events->answers[0].document, "FDT/fdt:CommunicationError", "communicationError"), "abort");
  events->answers.clear();

  pending->pending = false;
  const std::string reference = Connect();
  pending->pending = true;
  ASSERT_TRUE(dtm->TransactionRequest("t-1", DataExchangeRequestDocument(reference, 18)));
  loop->RunUntilIdle();
  EXPECT_EQ(dtm->CancelRequests({"cancelled (Ctrl-C)", "not sent (Ctrl-C)"},
                                [](std::int32_t command) { return command == 18; }),
            -1);
  // The transport would answer "host:1" if asked. The empty text and the flag still set below show
  // that the channel does not pass the stop on while a kept request waits for the connection.
  EXPECT_EQ(dtm->StopConnecting(), "");
  EXPECT_TRUE(pending->waiting);
  EXPECT_TRUE(events->answers.empty());

  // The kept request would otherwise wait for good, as its handler is gone; the abort clears it so
  // that the second half can connect again.
  dtm->Abort(reference);
  loop->RunUntilIdle();
  pending->pending = false;
  // Left set by the kept request. Without the reset, the last StopConnecting could report that old
  // wait and not the one of t-2.
  pending->waiting = false;
  events->answers.clear();
  const std::string again = Connect();
  pending->pending = true;
  ASSERT_TRUE(dtm->TransactionRequest("t-2", DataExchangeRequestDocument(again, 3)));
  loop->RunUntilIdle();
  // Without a predicate the waiting command 3 is cut and its number returned. The cancel comes
  // first: the stop is passed on to the transport only when no kept request needs the connection.
  EXPECT_EQ(dtm->CancelRequests({"cancelled (Ctrl-C)", "not sent (Ctrl-C)"}), 3);
  EXPECT_EQ(dtm->StopConnecting(), "host:1");
  loop->RunUntilIdle();
  ASSERT_EQ(events->answers.size(), 1u);
  EXPECT_EQ(Attr(events->answers[0].document, "FDT/fdt:CommunicationError", "communicationError"), "abort");
}

TEST_F(HartCommunicationDtmTest, RealTimingDelaysTheAnswerByTheWireTime) {
  const std::string reference = Connect();
  HartTimingOptions timing;
  timing.enabled = true;
  // Set after Connect, so only the transaction below takes wire time.
  device->SetTiming(timing);
  ASSERT_TRUE(dtm->TransactionRequest("t-1", DataExchangeRequestDocument(reference, 13)));
  // Long frame: 5 + 9 request characters, 5 + 32 reply characters, 11 bits at 1200 bit/s, 20 ms:
  // 487.5 ms, on a millisecond clock 488.
  EXPECT_EQ(HartTransactionDuration(timing, true, 5, 0, 5, 21).count(), 487500);
  loop->AdvanceTime(487);
  EXPECT_TRUE(events->answers.empty());
  loop->AdvanceTime(1);
  EXPECT_EQ(events->answers.size(), 1u);
}

TEST_F(HartCommunicationDtmTest, ReleasingTheChannelWithWorkPendingAnswersNothing) {
  const std::string reference = Connect();
  ASSERT_TRUE(dtm->TransactionRequest("t-1", DataExchangeRequestDocument(reference, 1)));
  // The test holds the only reference it knows of, so this destroys the channel with t-1
  // unanswered. Work already queued on the loop still runs below and must not reach the receiver.
  dtm.reset();
  loop->RunUntilIdle();
  loop->AdvanceTime(5000);
  EXPECT_TRUE(events->answers.empty());
}

// Tests the document functions alone, without channel, device or event loop.
TEST(HartCommDocuments, ValuesAreEscapedAndHexTextReadsBothCases) {
  HartConnectedDevice device;
  device.tag = "A&B<\"";
  device.communicationReference = "r";
  const std::string doc = BuildHartConnectResponse(device);
  EXPECT_NE(doc.find("fdt:tag=\"A&amp;B&lt;&quot;\""), std::string::npos);
  // Parsed back, the attribute is the original tag again, so escaping and parsing agree.
  EXPECT_EQ(Attr(doc, "FDT/ConnectResponse", "fdt:tag"), "A&B<\"");
  const std::string error = BuildHartCommunicationError("timeout", "x > y & z");
  EXPECT_EQ(Attr(error, "FDT/fdt:CommunicationError", "descriptor"), "x > y & z");

  std::string why;
  // The request builder does not escape, so the tag is passed already escaped and the parser must
  // undo it.
  auto request = ParseHartConnectRequest(commtest::ConnectRequestDocument("T&amp;1", 7), why);
  ASSERT_TRUE(request);
  EXPECT_EQ(request->tag, "T&1");
  EXPECT_EQ(request->shortAddress, 7);
}

}  // namespace
}  // namespace qv
