#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "frame/commdtm/HartCommunicationDtm.h"
#include "frame/commdtm/HartIpMessage.h"
#include "frame/commdtm/HartIpTransport.h"
#include "frame/commdtm/testing/HartIpTestServer.h"
#include "frame/commdtm/tests/CommDtmTestSupport.h"
#include "frame/simdevice/SimulatedQ480.h"
#include "platform/hart/HartCodes.h"
#include "platform/eventloop/ManualEventLoop.h"
#include "platform/fdt/FdtTypes.h"

namespace qv {
namespace {

using commtest::Attr;
using Bytes = std::vector<std::uint8_t>;

TEST(HartIpMessage, HeaderLayoutAndDecoding) {
  const Bytes body{1, 2, 3};
  const Bytes message =
      EncodeHartIpMessage(HartIpMessageType::Request, HartIpMessageId::TokenPassingPdu, 0, 0x1234, body);
  EXPECT_EQ(message, (Bytes{1, 0, 3, 0, 0x12, 0x34, 0, 11, 1, 2, 3}));

  Bytes stream = message;
  stream.push_back(1);  // the start of the next message
  HartIpDecoding decoded = DecodeHartIpMessage(stream);
  ASSERT_EQ(decoded.state, HartIpDecodeState::Complete);
  EXPECT_EQ(decoded.length, 11u);
  EXPECT_EQ(decoded.message.header.sequence, 0x1234);
  EXPECT_EQ(decoded.message.body, body);

  EXPECT_EQ(DecodeHartIpMessage(Bytes(message.begin(), message.end() - 1)).state, HartIpDecodeState::Incomplete);
  EXPECT_EQ(DecodeHartIpMessage(Bytes{1, 0, 3, 0}).state, HartIpDecodeState::Incomplete);
  EXPECT_EQ(DecodeHartIpMessage(Bytes{2, 0, 3, 0, 0, 1, 0, 8}).state, HartIpDecodeState::Invalid);
  EXPECT_EQ(DecodeHartIpMessage(Bytes{1, 0, 3, 0, 0, 1, 0, 7}).state, HartIpDecodeState::Invalid);
  EXPECT_EQ(HartIpSessionInitiateBody(1, 60000), (Bytes{1, 0, 0, 0xEA, 0x60}));
}

// A HART-IP transport on the manual loop, talking to the loopback server. The helpers pump both
// sides in turns; every wait ends at what it waits for, bounded by a minute of real time, far above
// what a sanitized run on a loaded machine takes.
class HartIpTransportTest : public ::testing::Test {
protected:
  static constexpr int kStepMs = 2;  // virtual time per turn

  HartIpTransportTest() {
    SimStartConfig start;
    start.process.noise = 0.0;
    device = std::make_shared<SimulatedQ480>(start);
    server = std::make_unique<HartIpTestServer>(device);
    options.port = server->Port();
    options.timeoutMs = 1000;
    options.keepAliveMs = 5000;
    options.connectTimeoutMs = 2000;
    options.closeReplyMs = 20;  // a server pumped by the test answers no close meanwhile
    transport = std::make_shared<HartIpTransport>(options);
  }

  bool RunUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      if (!serverThread) server->Pump(0);
      loop->AdvanceTime(kStepMs);
    }
    return done();
  }

  // A communication DTM over a new server with the fault in front of a fresh transmitter, its
  // connect sent and answered (events empty where no answer came).
  std::shared_ptr<HartCommunicationDtm> ConnectBehind(const HartIpTestServer::RequestFault& fault,
                                                      const std::shared_ptr<commtest::RecordingEvents>& events) {
    device = std::make_shared<SimulatedQ480>();
    server = std::make_unique<HartIpTestServer>(device);
    server->SetRequestFault(fault);
    options.port = server->Port();
    transport = std::make_shared<HartIpTransport>(options);
    auto dtm = HartCommunicationDtm::Create(transport);
    EXPECT_TRUE(
        dtm->ConnectRequest(events, "c-1", std::string(FdtProtocol::Hart), commtest::ConnectRequestDocument("", 0)));
    RunUntil([&] { return !events->answers.empty(); });
    return dtm;
  }

  // Both sides take turns for that much virtual time.
  void PumpFor(int virtualMs) {
    for (int elapsed = 0; elapsed < virtualMs; elapsed += kStepMs) {
      server->Pump(0);
      loop->AdvanceTime(kStepMs);
    }
  }

  // Opens the transport; whether it opened, and why not.
  std::pair<bool, std::string> TryOpen() {
    std::optional<bool> opened;
    std::string error;
    transport->Open([&](bool ok, const std::string& why) {
      opened = ok;
      error = why;
    });
    EXPECT_FALSE(opened);  // never inside the call
    const bool ok = RunUntil([&] { return opened.has_value(); }) && *opened;
    EXPECT_TRUE(opened.has_value());
    return {ok, error};
  }

  bool OpenTransport() {
    const auto [ok, error] = TryOpen();
    EXPECT_EQ(error, "");
    return ok;
  }

  HartTransactionResult Transact(const HartAddress& address, std::uint8_t command, Bytes data = {}) {
    std::optional<HartTransactionResult> result;
    transport->Transact(address, command, std::move(data), [&](const HartTransactionResult& r) { result = r; });
    EXPECT_TRUE(RunUntil([&] { return result.has_value(); }));
    if (result) return *result;
    HartTransactionResult none;
    none.status = HartTransportStatus::LinkError;
    return none;
  }

  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop scope{loop};
  std::shared_ptr<SimulatedQ480> device;
  std::unique_ptr<HartIpTestServer> server;
  HartIpTransportOptions options;
  std::shared_ptr<HartIpTransport> transport;
  bool serverThread = false;  // the server pumps on a thread of its own
};

TEST_F(HartIpTransportTest, SessionAndCommandZeroRoundTrip) {
  ASSERT_TRUE(OpenTransport());
  EXPECT_TRUE(transport->IsOpen());
  const HartIpTestServer::Seen seen = server->Counters();
  EXPECT_EQ(seen.sessionsInitiated, 1);
  EXPECT_EQ(seen.masterType, kHartIpPrimaryMaster);
  EXPECT_EQ(seen.inactivityCloseMs, 60000u);

  HartTransactionResult identity = Transact(HartAddress::Short(0), 0);
  ASSERT_EQ(identity.status, HartTransportStatus::Answered);
  EXPECT_EQ(identity.firstStatus, 0);
  ASSERT_EQ(identity.data.size(), 22u);
  EXPECT_EQ(identity.data[1], 0x5B);
  EXPECT_EQ(identity.data[2], 0x7E);

  // Long frame with request data; the write comes back with the configuration-changed bit.
  const HartTransactionResult write = Transact(device->UniqueAddress(), 19, {0, 0, 42});
  EXPECT_EQ(write.data, (Bytes{0, 0, 42}));
  EXPECT_TRUE(write.deviceStatus & 0x40);
  EXPECT_EQ(device->State().configuration.finalAssemblyNumber, 42u);

  transport->Close();
  EXPECT_FALSE(transport->IsOpen());
  EXPECT_TRUE(RunUntil([&] { return server->Counters().sessionCloses == 1; }));
}

TEST_F(HartIpTransportTest, KeepAliveWhileIdleAndLostWhenItIsNotAnswered) {
  ASSERT_TRUE(OpenTransport());
  loop->AdvanceTime(options.keepAliveMs);
  EXPECT_EQ(transport->KeepAlivesSent(), 1);
  EXPECT_TRUE(RunUntil([&] { return server->Counters().keepAlives == 1; }));
  // Answered: the session stays open past the keep-alive's time-out.
  PumpFor(options.timeoutMs + 10);
  EXPECT_TRUE(transport->IsOpen());
  EXPECT_EQ(Transact(device->UniqueAddress(), 1).status, HartTransportStatus::Answered);

  // A server that stops reading: the next keep-alive goes unanswered and the session lapses; the
  // next request opens a new one.
  loop->AdvanceTime(options.keepAliveMs + options.timeoutMs + 10);
  EXPECT_TRUE(transport->IsOpen());
  EXPECT_EQ(Transact(device->UniqueAddress(), 1).status, HartTransportStatus::Answered);
  EXPECT_EQ(transport->SessionsOpened(), 2);
  EXPECT_EQ(server->Counters().sessionsInitiated, 2);
}

// The keep-alive goes out well inside the inactivity time the server grants, whether it grants the
// time asked (success) or another one (status 8, "set to nearest possible value"), but never more
// often than once a second, however little the server grants.
TEST_F(HartIpTransportTest, TheKeepAliveFollowsTheTimeTheServerGrants) {
  struct Case {
    std::uint32_t granted;  // 0: the time asked
    int keepAliveMs;
  };
  for (const Case c : {Case{0, 5000}, Case{1500, 1000}, Case{900, 1000}, Case{3300, 1100}, Case{600000, 5000},
                       Case{14000, 4666}}) {
    SCOPED_TRACE(c.granted);
    transport = std::make_shared<HartIpTransport>(options);
    server->SetGrantedInactivityMs(c.granted);
    ASSERT_TRUE(OpenTransport());
    EXPECT_EQ(transport->KeepAliveIntervalMs(), c.keepAliveMs);
    // The session opened within the last turn.
    loop->AdvanceTime(c.keepAliveMs - kStepMs - 1);
    EXPECT_EQ(transport->KeepAlivesSent(), 0);
    loop->AdvanceTime(kStepMs + 1);
    EXPECT_EQ(transport->KeepAlivesSent(), 1);
    transport->Close();
  }
  // The options' own interval when the server grants more than three times it.
  options.keepAliveMs = 20000;
  transport = std::make_shared<HartIpTransport>(options);
  server->SetGrantedInactivityMs(0);
  ASSERT_TRUE(OpenTransport());
  EXPECT_EQ(transport->KeepAliveIntervalMs(), 20000);
}

// A session the server ended while the transport was idle is opened again before the next request;
// a request that waited behind an unanswered keep-alive goes out on the new session. A session that
// cannot be opened again ends the transport.
TEST_F(HartIpTransportTest, ALapsedSessionIsOpenedAgainOnceBeforeTheNextRequest) {
  ASSERT_TRUE(OpenTransport());
  server->DropClient();
  PumpFor(10);
  EXPECT_TRUE(transport->IsOpen());
  EXPECT_EQ(Transact(device->UniqueAddress(), 1).status, HartTransportStatus::Answered);
  EXPECT_EQ(transport->SessionsOpened(), 2);

  // The keep-alive is not answered while a request waits behind it.
  loop->AdvanceTime(options.keepAliveMs);
  ASSERT_EQ(transport->KeepAlivesSent(), 1);
  std::optional<HartTransactionResult> result;
  transport->Transact(device->UniqueAddress(), 1, {}, [&](const HartTransactionResult& r) { result = r; });
  loop->AdvanceTime(options.timeoutMs);
  ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
  EXPECT_EQ(result->status, HartTransportStatus::Answered) << result->error;
  EXPECT_EQ(transport->SessionsOpened(), 3);
  EXPECT_EQ(server->Counters().pdus, 2);

  // The server ends the session while a request waits behind the keep-alive: the request goes out
  // on a new session.
  loop->AdvanceTime(options.keepAliveMs);
  ASSERT_EQ(transport->KeepAlivesSent(), 2);
  result.reset();
  transport->Transact(device->UniqueAddress(), 1, {}, [&](const HartTransactionResult& r) { result = r; });
  server->CloseSession();
  ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
  EXPECT_EQ(result->status, HartTransportStatus::Answered) << result->error;
  EXPECT_EQ(transport->SessionsOpened(), 4);

  server->DropClient();
  PumpFor(10);
  server->Stop();
  const HartTransactionResult gone = Transact(device->UniqueAddress(), 1);
  EXPECT_EQ(gone.status, HartTransportStatus::ConnectionLost);
  EXPECT_NE(gone.error.find("could not be opened again"), std::string::npos) << gone.error;
  EXPECT_FALSE(transport->IsOpen());
  EXPECT_EQ(Transact(device->UniqueAddress(), 1).error, "The HART-IP session is not open.");
}

// The close goes out whatever is outstanding, and its reply is read, so that the server frees the
// session at once; a connection that is gone gets none.
TEST_F(HartIpTransportTest, TheCloseIsSentWhateverIsOutstandingAndItsReplyRead) {
  options.closeReplyMs = 5000;  // the reply ends the wait
  const std::function<void()> outstanding[] = {
      [] {},
      [&] {
        loop->AdvanceTime(options.keepAliveMs);
        ASSERT_EQ(transport->KeepAlivesSent(), 1);
      },
      [&] {
        server->SetAnswerPdus(false);
        transport->Transact(device->UniqueAddress(), 1, {}, [](const HartTransactionResult&) {});
        loop->RunUntilIdle();
      },
  };
  int closes = 0;
  for (const auto& leave : outstanding) {
    SCOPED_TRACE(closes);
    transport = std::make_shared<HartIpTransport>(options);
    ASSERT_TRUE(OpenTransport());
    leave();
    // The server answers on its own while the close waits.
    server->StartThread();
    transport->Close();
    server->StopThread();
    EXPECT_EQ(transport->ClosesAnswered(), 1);
    EXPECT_EQ(server->Counters().sessionCloses, ++closes);
    server->SetAnswerPdus(true);
  }
  // The server ended the connection: nothing to close.
  transport = std::make_shared<HartIpTransport>(options);
  ASSERT_TRUE(OpenTransport());
  server->DropClient();
  PumpFor(10);
  const auto before = std::chrono::steady_clock::now();
  transport->Close();
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(options.closeReplyMs));
  EXPECT_EQ(transport->ClosesAnswered(), 0);
  EXPECT_EQ(server->Counters().sessionCloses, closes);
}

struct InPlaceOfTheReply {
  const char* name;
  HartAddress to;
  std::function<HartIpTestServer::RawAnswer(std::uint16_t sequence)> answer;
  HartTransportStatus status;
  std::string error;  // a part of it
};

std::vector<InPlaceOfTheReply> InPlaceOfTheReplyCases(const HartAddress& device) {
  using Raw = HartIpTestServer::RawAnswer;
  const auto message = [](std::uint8_t type, std::uint8_t status, std::uint16_t sequence, const Bytes& body) {
    return EncodeHartIpMessage(type, HartIpMessageId::TokenPassingPdu, status, sequence, body);
  };
  const auto reply = [message](std::uint16_t sequence, const HartAddress& from) {
    return message(HartIpMessageType::Response, 0, sequence, EncodeHartReply(from, 1, 0, 0, Bytes{7}));
  };
  const Bytes largest = EncodeHartIpMessage(HartIpMessageType::Publish, HartIpMessageId::TokenPassingPdu, 0, 0,
                                            Bytes(0xFFFF - kHartIpHeaderLength, 0));
  // Messages to pass over, then the reply.
  const auto after = [reply](Bytes before) {
    return [reply, before](std::uint16_t sequence) {
      Raw raw{before};
      const Bytes answer = reply(sequence, HartAddress::Short(0));
      raw.bytes.insert(raw.bytes.end(), answer.begin(), answer.end());
      return raw;
    };
  };
  Bytes megabyte;
  while (megabyte.size() <= (1u << 20)) megabyte.insert(megabyte.end(), largest.begin(), largest.end());
  using Status = HartTransportStatus;
  return {
      {"another device's address", HartAddress::Short(0),
       [reply](std::uint16_t q) { return Raw{reply(q, HartAddress::Short(5))}; }, Status::LinkError,
       "The reply came from another device (short 5, not short 0)."},
      {"another long address", device,
       [reply](std::uint16_t q) {
         return Raw{reply(q, HartAddress::Long({1, 2, 3, 4, 5}))};
       },
       Status::LinkError, "another device (long 01 02 03 04 05, not long "},
      {"a broadcast's reply from the device", HartAddress::Broadcast(),
       [reply, device](std::uint16_t q) { return Raw{reply(q, device)}; }, Status::Answered, ""},
      {"an error status without a frame", HartAddress::Short(0),
       [message](std::uint16_t q) { return Raw{message(HartIpMessageType::Response, 2, q, {})}; }, Status::LinkError,
       "The HART-IP server rejected the request (status 2)."},
      {"a refusal", HartAddress::Short(0),
       [message](std::uint16_t q) { return Raw{message(HartIpMessageType::Nak, 15, q, {})}; }, Status::LinkError,
       "The HART-IP server rejected the request (status 15)."},
      {"a cut header", HartAddress::Short(0),
       [](std::uint16_t) {
         return Raw{Bytes{1, 1, 3}, true};
       },
       Status::ConnectionLost, "The HART-IP server closed the connection."},
      {"a byte count of 65535", HartAddress::Short(0), after(largest), Status::Answered, ""},
      {"more than a megabyte at once", HartAddress::Short(0), after(megabyte), Status::Answered, ""},
  };
}

// What comes in place of the request's reply: a reply is taken only from the device asked (any
// device answers a broadcast from its own address), a refusal names its status, and the stream's
// edges (a cut header, a message of the largest byte count, more than a megabyte at once) are read
// as they are.
TEST_F(HartIpTransportTest, WhatComesInPlaceOfTheReply) {
  const auto cases = InPlaceOfTheReplyCases(device->UniqueAddress());
  // The server sends on its own, as fast as the transport reads; only real time bounds the wait.
  options.timeoutMs = 1000000000;
  options.connectTimeoutMs = 1000000000;
  serverThread = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server->SetPduAnswer([&c](std::uint16_t sequence, const Bytes&) { return c.answer(sequence); });
    server->StartThread();
    transport = std::make_shared<HartIpTransport>(options);
    ASSERT_TRUE(OpenTransport());
    const HartTransactionResult result = Transact(c.to, 1);
    EXPECT_EQ(result.status, c.status) << result.error;
    EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
    if (c.status == HartTransportStatus::Answered) {
      EXPECT_EQ(result.data, Bytes{7});
    }
    transport->Close();
    server->StopThread();
    server->DropClient();
  }
  server->SetPduAnswer(nullptr);
}

// A fault of one request (command 1's second send) meets that request alone: the transport names
// it, and the next request reaches the device.
TEST_F(HartIpTransportTest, ARequestFaultMeetsThatRequestAlone) {
  using Kind = HartIpTestServer::RequestFault::Kind;
  using Status = HartTransportStatus;
  struct Case {
    Kind kind;
    Status status;
    std::string error;  // a part of it
  };
  const std::vector<Case> cases = {
      {Kind::CloseConnection, Status::ConnectionLost, "closed the connection"},
      {Kind::ReplyAfterTimeout, Status::NoAnswer, "No answer from the device within"},
      {Kind::NotHartIp, Status::LinkError, "The HART-IP stream cannot be read"},
      {Kind::OtherAddress, Status::LinkError, "The reply came from another device"},
      {Kind::ErrorStatus, Status::LinkError, "rejected the request (status 5)"},
      {Kind::Nak, Status::LinkError, "rejected the request (status 5)"},
  };
  ASSERT_EQ(cases.size(), HartIpTestServer::RequestFault::NetworkKinds().size());
  for (const Case& c : cases) {
    SCOPED_TRACE(HartIpTestServer::RequestFault::KindName(c.kind));
    server = std::make_unique<HartIpTestServer>(device);
    server->SetRequestFault(HartIpTestServer::RequestFault::AtSend(c.kind, 1, 2));
    options.port = server->Port();
    transport = std::make_shared<HartIpTransport>(options);
    ASSERT_TRUE(OpenTransport());
    EXPECT_EQ(Transact(device->UniqueAddress(), 1).status, Status::Answered);
    const HartTransactionResult faulted = Transact(device->UniqueAddress(), 1);
    EXPECT_EQ(faulted.status, c.status) << faulted.error;
    EXPECT_NE(faulted.error.find(c.error), std::string::npos) << faulted.error;
    const HartTransactionResult next = Transact(device->UniqueAddress(), 1);
    EXPECT_EQ(next.status, Status::Answered) << next.error;
    EXPECT_EQ(next.data.size(), 5u);
    EXPECT_EQ(server->Counters().requestsFaulted, 1);
    transport->Close();
  }
  // The Nth request counts the session initiate: the first one refused fails the open.
  server = std::make_unique<HartIpTestServer>(device);
  HartIpTestServer::RequestFault initiate;
  initiate.kind = Kind::ErrorStatus;
  initiate.atRequest = 1;
  server->SetRequestFault(initiate);
  options.port = server->Port();
  transport = std::make_shared<HartIpTransport>(options);
  const auto [opened, error] = TryOpen();
  EXPECT_FALSE(opened);
  EXPECT_NE(error.find("refused the session (status 5)"), std::string::npos) << error;
}

TEST_F(HartIpTransportTest, SilentDeviceEndsInNoAnswerAfterTheTimeOut) {
  ASSERT_TRUE(OpenTransport());
  server->SetAnswerPdus(false);
  std::optional<HartTransactionResult> result;
  transport->Transact(HartAddress::Short(0), 0, {}, [&](const HartTransactionResult& r) { result = r; });
  const std::int64_t start = loop->Now();
  ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
  EXPECT_EQ(result->status, HartTransportStatus::NoAnswer);
  EXPECT_GE(loop->Now() - start, options.timeoutMs);
  // The session is still there; a device that answers again is reached.
  server->SetAnswerPdus(true);
  EXPECT_EQ(Transact(HartAddress::Short(0), 0).status, HartTransportStatus::Answered);
}

TEST_F(HartIpTransportTest, EveryRequestANewNumberAndALateReplyIsNeverTakenForTheNextRequest) {
  ASSERT_TRUE(OpenTransport());
  for (int i = 0; i < 2; ++i) ASSERT_EQ(Transact(device->UniqueAddress(), 1).status, HartTransportStatus::Answered);

  // Command 0 gets no answer in time: the session is closed.
  server->SetAnswerPdus(false);
  EXPECT_EQ(Transact(device->UniqueAddress(), 0).status, HartTransportStatus::NoAnswer);
  EXPECT_TRUE(RunUntil([&] { return server->Counters().sessionCloses == 1; }));
  EXPECT_TRUE(transport->IsOpen());

  // The late reply to command 0 comes just before the answer to command 1: command 1 still gets
  // its own answer, on a new session.
  server->SetAnswerPdus(true);
  server->SetAnswerLate(true);
  const HartTransactionResult result = Transact(device->UniqueAddress(), 1);
  ASSERT_EQ(result.status, HartTransportStatus::Answered) << result.error;
  EXPECT_EQ(result.data.size(), 5u);  // unit and PV, not command 0's identity
  EXPECT_EQ(result.data[0], HartUnit::DegC);
  EXPECT_EQ(server->Counters().sessionsInitiated, 2);
  EXPECT_EQ(transport->SessionsOpened(), 2);

  const auto sequences = server->Counters().pduSequences;
  ASSERT_EQ(sequences.size(), 4u);
  for (std::size_t i = 1; i < sequences.size(); ++i) EXPECT_GT(sequences[i], sequences[i - 1]);
}

TEST_F(HartIpTransportTest, ARequestWaitsForTheOutstandingKeepAlive) {
  ASSERT_TRUE(OpenTransport());
  loop->AdvanceTime(options.keepAliveMs);
  ASSERT_EQ(transport->KeepAlivesSent(), 1);
  std::optional<HartTransactionResult> result;
  transport->Transact(device->UniqueAddress(), 1, {}, [&](const HartTransactionResult& r) { result = r; });
  loop->RunUntilIdle();
  // The server reads what has come: the keep-alive only, and answers it.
  server->Pump(100);
  EXPECT_EQ(server->Counters().keepAlives, 1);
  EXPECT_EQ(server->Counters().pdus, 0);
  ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
  EXPECT_EQ(result->status, HartTransportStatus::Answered);
  EXPECT_EQ(server->Counters().pdus, 1);
}

TEST_F(HartIpTransportTest, ReservedBitsOfTheMessageTypeAreNotPartOfTheType) {
  Bytes message = EncodeHartIpMessage(HartIpMessageType::Response, HartIpMessageId::KeepAlive, 0, 7, {});
  message[1] |= 0xF0;
  const HartIpDecoding decoded = DecodeHartIpMessage(message);
  ASSERT_EQ(decoded.state, HartIpDecodeState::Complete);
  EXPECT_EQ(decoded.message.header.messageType, HartIpMessageType::Response);
}

// A request in flight when the connection ends may have reached the device: it fails and is not
// sent again. The next request opens a new session, or ends the transport when the server is gone.
TEST_F(HartIpTransportTest, ARequestInFlightWhenTheSessionIsLostIsNotSentAgain) {
  for (const bool serverGone : {false, true}) {
    SCOPED_TRACE(serverGone ? "server gone" : "connection dropped");
    transport = std::make_shared<HartIpTransport>(options);
    ASSERT_TRUE(OpenTransport());
    server->SetAnswerPdus(false);
    std::optional<HartTransactionResult> result;
    transport->Transact(HartAddress::Short(0), 0, {}, [&](const HartTransactionResult& r) { result = r; });
    server->Pump(100);
    const int sent = server->Counters().pdus;
    if (serverGone) {
      server->Stop();
    } else {
      server->DropClient();
    }
    ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result->status, HartTransportStatus::ConnectionLost);
    EXPECT_TRUE(transport->IsOpen());
    server->SetAnswerPdus(true);
    const HartTransactionResult next = Transact(device->UniqueAddress(), 1);
    EXPECT_EQ(next.status, serverGone ? HartTransportStatus::ConnectionLost : HartTransportStatus::Answered);
    EXPECT_EQ(server->Counters().pdus, serverGone ? sent : sent + 1);
    EXPECT_EQ(transport->IsOpen(), !serverGone);
  }
}

// Every address the host has is tried in turn, within the one connect time-out.
TEST_F(HartIpTransportTest, EachAddressOfTheHostIsTriedInTurn) {
  const auto loopback = [](std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&address);
    return HartIpEndpoint{AF_INET, Bytes(bytes, bytes + sizeof address)};
  };
  HartIpTestServer closed(device);
  const std::uint16_t closedPort = closed.Port();
  closed.Stop();
  const HartIpEndpoint noFamily{-1, loopback(server->Port()).address};
  struct Case {
    std::vector<HartIpEndpoint> endpoints;
    bool opens;
  };
  const Case cases[] = {
      {{loopback(closedPort), loopback(server->Port())}, true},
      {{noFamily, loopback(closedPort), loopback(server->Port())}, true},
      {{loopback(closedPort), loopback(closedPort)}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    options.host = "q480.example";
    options.resolve = [&c](const std::string& host, std::uint16_t, std::string&) {
      EXPECT_EQ(host, "q480.example");
      return c.endpoints;
    };
    transport = std::make_shared<HartIpTransport>(options);
    const auto [opened, error] = TryOpen();
    EXPECT_EQ(opened, c.opens) << error;
    if (!c.opens) {
      EXPECT_NE(error.find("connect: Connection refused"), std::string::npos) << error;
    }
    transport->Close();
    PumpFor(10);
  }
}

TEST_F(HartIpTransportTest, NoServerFailsTheOpen) {
  server->Stop();
  const auto [opened, error] = TryOpen();
  EXPECT_FALSE(opened);
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(transport->IsOpen());
}

TEST_F(HartIpTransportTest, CommunicationDtmOverHartIp) {
  auto dtm = HartCommunicationDtm::Create(transport);
  auto events = std::make_shared<commtest::RecordingEvents>();
  const std::string hart(FdtProtocol::Hart);
  ASSERT_TRUE(dtm->ConnectRequest(events, "c-1", hart, commtest::ConnectRequestDocument("", 0)));
  ASSERT_TRUE(RunUntil([&] { return !events->answers.empty(); }));
  EXPECT_EQ(Attr(events->answers[0].document, "FDT/ConnectResponse", "fdt:tag"), "TT-480");
  EXPECT_EQ(Attr(events->answers[0].document, "FDT/ConnectResponse/LongAddress", "deviceTypeId"), "23422");
  const std::string reference = dtm->CommunicationReference();
  events->answers.clear();

  ASSERT_TRUE(dtm->TransactionRequest("t-1", commtest::DataExchangeRequestDocument(reference, 1)));
  ASSERT_TRUE(RunUntil([&] { return !events->answers.empty(); }));
  const std::string doc = events->answers[0].document;
  EXPECT_EQ(Attr(doc, "FDT/DataExchangeResponse/Status/CommandResponse", "value"), "0");
  EXPECT_EQ(Attr(doc, "FDT/DataExchangeResponse/fdt:CommunicationData", "byteArray"), "2041AC0000");  // degC, 21.5
  events->answers.clear();

  // The server goes away: the transaction sent on the connection it closed fails alone, the next
  // one finds the reopen refused, and every later one ends at once with a CommunicationError.
  server->Stop();
  ASSERT_TRUE(dtm->TransactionRequest("t-2", commtest::DataExchangeRequestDocument(reference, 1)));
  ASSERT_TRUE(RunUntil([&] { return !events->answers.empty(); }));
  EXPECT_EQ(Attr(events->answers[0].document, "FDT/fdt:CommunicationError", "communicationError"),
            "communicationFailure");
  for (const char* id : {"t-3", "t-4"}) {
    events->answers.clear();
    ASSERT_TRUE(dtm->TransactionRequest(id, commtest::DataExchangeRequestDocument(reference, 1)));
    ASSERT_TRUE(RunUntil([&] { return !events->answers.empty(); }));
    EXPECT_EQ(Attr(events->answers[0].document, "FDT/fdt:CommunicationError", "communicationError"), "connectionLost");
  }

  // Disconnecting still answers.
  events->answers.clear();
  ASSERT_TRUE(dtm->DisconnectRequest("d-1", commtest::DisconnectRequestDocument(reference)));
  loop->RunUntilIdle();
  ASSERT_EQ(events->answers.size(), 1u);
  EXPECT_EQ(events->answers[0].kind, "disconnect");
}

// A connection lost while a request is out fails that request alone, once the session was opened
// again: the next request goes out on the new session and reaches the device. Where the transport
// can no longer open one, the channel has ended when the request fails (it went out: it names its
// command), and every later one fails at once with the transport's account of the failed reopen.
TEST_F(HartIpTransportTest, ACommunicationDtmEndsOnlyWhenTheTransportCannotOpenAgain) {
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "reopen refused" : "reopen taken");
    // The connect sends 0 and 13; the second command 1 is faulted.
    auto events = std::make_shared<commtest::RecordingEvents>();
    auto dtm = ConnectBehind({HartIpTestServer::RequestFault::Kind::CloseConnection, 2, 1, refused}, events);
    ASSERT_FALSE(events->answers.empty());
    const std::string reference = dtm->CommunicationReference();
    const auto exchange = [&](const std::string& id) {
      events->answers.clear();
      EXPECT_TRUE(dtm->TransactionRequest(id, commtest::DataExchangeRequestDocument(reference, 1)));
      EXPECT_TRUE(RunUntil([&] { return !events->answers.empty(); }));
      return events->answers.empty() ? std::string() : events->answers[0].document;
    };
    const auto error = [](const std::string& document) {
      return Attr(document, "FDT/fdt:CommunicationError", "communicationError").value_or("");
    };
    EXPECT_EQ(Attr(exchange("t-1"), "FDT/DataExchangeResponse/Status/CommandResponse", "value"), "0");
    EXPECT_EQ(error(exchange("t-2")), "communicationFailure");
    EXPECT_EQ(server->Counters().requestsFaulted, 1);
    EXPECT_FALSE(dtm->LastFailureNeverSent());
    EXPECT_EQ(dtm->LastFailure(), "Command 1: The HART-IP server closed the connection.");
    const std::string account = "The HART-IP session could not be opened again: connect: Connection refused";
    EXPECT_EQ(dtm->LinkEnded(), refused);
    EXPECT_EQ(dtm->LostConnection(), refused ? account : "The HART-IP server closed the connection.");
    EXPECT_EQ(server->Counters().sessionsInitiated, refused ? 1 : 2);
    const std::string third = exchange("t-3");
    if (!refused) {
      EXPECT_EQ(Attr(third, "FDT/DataExchangeResponse/Status/CommandResponse", "value"), "0") << third;
      EXPECT_EQ(server->Counters().sessionsInitiated, 2);
      EXPECT_FALSE(dtm->LinkEnded());
      continue;
    }
    EXPECT_EQ(error(third), "connectionLost");
    EXPECT_EQ(Attr(third, "FDT/fdt:CommunicationError", "descriptor"), account);
    EXPECT_TRUE(dtm->LinkEnded());
    // The third request never went out: its failure names no command.
    EXPECT_EQ(dtm->LastFailure(), account);
    EXPECT_TRUE(dtm->LastFailureNeverSent());
    const std::uint64_t sent = dtm->SentCount();
    const std::string fourth = exchange("t-4");
    EXPECT_EQ(error(fourth), "connectionLost");
    EXPECT_EQ(Attr(fourth, "FDT/fdt:CommunicationError", "descriptor"), account);
    EXPECT_EQ(dtm->SentCount(), sent);
    EXPECT_EQ(server->Counters().sessionsInitiated, 1);
    // The DTM's disconnect that follows leaves the ended link told, for the cause of its connect.
    events->answers.clear();
    ASSERT_TRUE(dtm->DisconnectRequest("d-1", commtest::DisconnectRequestDocument(reference)));
    ASSERT_TRUE(RunUntil([&] { return !events->answers.empty(); }));
    EXPECT_TRUE(dtm->LinkEnded());
    EXPECT_EQ(dtm->LostConnection(), account);
  }
}

// The connect's first command 0 lost with its session is as any other request: the session is
// opened again and the 0, unanswered, is tried again there. Where the reopen is refused, the
// connect fails with the transport's account of it and the channel has ended.
TEST_F(HartIpTransportTest, TheConnectsFirstCommand0LostWithItsSessionIsTriedOnANewOne) {
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "reopen refused" : "reopen taken");
    auto fault = HartIpTestServer::RequestFault::AtSend(HartIpTestServer::RequestFault::Kind::CloseConnection, 0, 1);
    fault.refuseConnectionsAfter = refused;
    auto events = std::make_shared<commtest::RecordingEvents>();
    auto dtm = ConnectBehind(fault, events);
    ASSERT_FALSE(events->answers.empty());
    const std::string& answer = events->answers[0].document;
    EXPECT_EQ(server->Counters().requestsFaulted, 1);
    if (!refused) {
      EXPECT_TRUE(dtm->IsConnected()) << answer;
      EXPECT_EQ(server->Counters().sessionsInitiated, 2);
      EXPECT_EQ(server->Counters().sendsByCommand.at(0), 2);
      EXPECT_FALSE(dtm->LinkEnded());
      continue;
    }
    const std::string account = "The HART-IP session could not be opened again: connect: Connection refused";
    EXPECT_EQ(Attr(answer, "FDT/fdt:CommunicationError", "communicationError"), "connectionLost");
    EXPECT_EQ(Attr(answer, "FDT/fdt:CommunicationError", "descriptor"), account);
    EXPECT_TRUE(dtm->LinkEnded());
    EXPECT_EQ(dtm->LostConnection(), account);
    EXPECT_EQ(server->Counters().sendsByCommand.at(0), 1);
  }
}

TEST_F(HartIpTransportTest, CommunicationDtmReportsAnUnreachableServer) {
  server->Stop();
  auto dtm = HartCommunicationDtm::Create(transport);
  auto events = std::make_shared<commtest::RecordingEvents>();
  ASSERT_TRUE(
      dtm->ConnectRequest(events, "c-1", std::string(FdtProtocol::Hart), commtest::ConnectRequestDocument("", 0)));
  ASSERT_TRUE(RunUntil([&] { return !events->answers.empty(); }));
  EXPECT_EQ(Attr(events->answers[0].document, "FDT/fdt:CommunicationError", "communicationError"), "connectionFailed");
  EXPECT_NE(Attr(events->answers[0].document, "FDT/fdt:CommunicationError", "descriptor")->find("HART-IP 127.0.0.1"),
            std::string::npos);
}

}  // namespace
}  // namespace qv
