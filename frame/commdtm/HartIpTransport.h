#pragma once
// HART over HART-IP (version 1, TCP): the way to a HART-IP device or gateway. Open connects and
// initiates a session as primary master; each transaction is one token-passing PDU with the HART
// frame to the device's address. The socket is non-blocking and watched by the event loop, so a
// reply is read as soon as it arrives and nothing ever blocks the loop; with a manual event loop
// every time-out runs on virtual time.
//
// One request is outstanding at a time: the next message (a PDU, a keep-alive) goes out only
// after the reply or the time-out of the one before, and every request carries a new sequence
// number. A reply whose number is not the outstanding request's is a late one and is ignored.
// A transaction without answer within its time-out ends with NoAnswer, and the session is closed:
// the next transaction opens a new one first, so that a late reply can never be taken for another
// request's. A keep-alive goes out after a while without traffic, well inside the inactivity time
// the server granted. A session that lapses (a keep-alive without answer, the server's close, a
// closed connection) is opened again before the next request; a request in flight then ends with
// ConnectionLost and is not sent again. A session that cannot be opened again ends the transport.
// The host's addresses are tried in turn, within the one connect time-out. A reply from another
// address than the request's (but for a broadcast's) is refused.
// A session ends with a session close, whatever is outstanding, whose reply is read for a short
// while so that the server frees the session at once.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/commdtm/HartIpMessage.h"
#include "frame/commdtm/IHartTransport.h"

namespace qv {

class EventLoop;

// One address of a host: its address family and the bytes of its socket address (port included).
struct HartIpEndpoint {
  int family = 0;
  std::vector<std::uint8_t> address;
};
// The addresses of a host in the order to try them; none, with the reason in error, when it has none.
using HartIpResolver =
    std::function<std::vector<HartIpEndpoint>(const std::string& host, std::uint16_t port, std::string& error)>;
// Through getaddrinfo.
std::vector<HartIpEndpoint> ResolveHartIpHost(const std::string& host, std::uint16_t port, std::string& error);

struct HartIpTransportOptions {
  std::string host = "127.0.0.1";
  std::uint16_t port = kHartIpDefaultPort;
  int connectTimeoutMs = 5000;              // TCP connect and session initiate
  int timeoutMs = 3000;                     // one transaction or keep-alive
  std::uint32_t inactivityCloseMs = 60000;  // asked of the server at session initiate
  int closeReplyMs = 300;                   // the longest the session close's reply is awaited
  int keepAliveMs = 20000;
  HartIpResolver resolve;  // ResolveHartIpHost when empty                  // a keep-alive after this long without
                           // traffic, at most
};

class HartIpTransport : public IHartTransport {
public:
  explicit HartIpTransport(HartIpTransportOptions options);
  ~HartIpTransport() override;

  void Open(OpenHandler done) override;
  void Transact(const HartAddress& address, std::uint8_t command, std::vector<std::uint8_t> data,
                ReplyHandler done) override;
  void Close() override;
  void Resume(OpenHandler done) override;
  std::string StopConnecting() override;
  // True from a successful Open until Close or a session that could not be opened again; a session
  // closed after a time-out or lapsed still counts as open (the next transaction opens it again).
  bool IsOpen() const override { return open_; }
  std::string Description() const override;
  // HOST:PORT, an IPv6 address in brackets.
  std::string Address() const;
  // The transaction's time-out; after a session that is not open now (a time-out closes it), the
  // connect and initiate time-out before it.
  int NextRequestTimeoutMs() const override;
  int RequestAfterNoAnswerTimeoutMs() const override { return options_.connectTimeoutMs + options_.timeoutMs; }

  const HartIpTransportOptions& Options() const { return options_; }
  // Keep-alive messages sent since Open.
  int KeepAlivesSent() const { return keepAlivesSent_; }
  // Sessions initiated successfully since construction.
  int SessionsOpened() const { return sessionsOpened_; }
  // The time without traffic after which a keep-alive goes out: the configured one, or a third of
  // the inactivity time the server granted when that is shorter, but never below the floor.
  int KeepAliveIntervalMs() const;
  static constexpr std::uint32_t kKeepAliveFloorMs = 1000;
  // Session closes the server answered since construction.
  int ClosesAnswered() const { return closesAnswered_; }

private:
  enum class Phase { Closed, Connecting, Initiating, Open };
  enum class Awaiting { Nothing, SessionInitiate, Pdu, KeepAlive };
  struct Pending {
    bool active = false;
    bool sent = false;
    std::uint8_t command = 0;
    HartAddress address;
    std::vector<std::uint8_t> frame;
    ReplyHandler done;
  };

  std::string StartSession();
  // Starts a connect to the next address that takes one; the error of the last that failed when
  // none is left.
  std::string ConnectNext(std::string error);
  void OnWritable();
  void OnReadable();
  void SendRequest(std::uint8_t messageId, std::span<const std::uint8_t> body, Awaiting awaiting, int timeoutMs);
  bool Flush(std::string& error);
  enum class Received { Data, Nothing, End };
  // Reads one chunk of what has come.
  Received Receive(std::string& error);
  // Handles every complete message read; false once the session ended on the way.
  bool TakeMessages();
  void HandleMessage(const HartIpMessage& message);
  void HandlePduReply(const HartIpMessage& message);
  void OnAwaitTimeout();
  void SendPendingWhenIdle();
  void ArmKeepAlive();
  void OnKeepAliveDue();
  void TakeGrantedInactivity(const std::vector<std::uint8_t>& body);
  void OpenAgain();
  void CompletePending(HartTransactionResult result);
  void FailSession(const std::string& error);
  void Lost(const std::string& error);
  // Sends the session close and reads its reply, at most replyWaitMs.
  void EndSession(int replyWaitMs);
  bool TakeCloseReply(std::uint16_t sequence);
  void CloseSocket();
  void WatchWrite(bool on);
  void StopTimer(int& id);
  // A call from the loop that does nothing once the transport is gone or closed.
  std::function<void()> Guard(void (HartIpTransport::*member)());
  void Post(std::function<void()> call);

  HartIpTransportOptions options_;
  std::shared_ptr<EventLoop> loop_;
  std::shared_ptr<char> alive_;
  std::uint64_t generation_ = 0;
  Phase phase_ = Phase::Closed;
  bool open_ = false;
  int fd_ = -1;
  int readWatch_ = 0;
  int writeWatch_ = 0;
  int awaitTimer_ = 0;
  int keepAliveTimer_ = 0;
  std::vector<std::uint8_t> out_;
  std::vector<std::uint8_t> in_;
  std::uint16_t nextSequence_ = 1;
  Awaiting awaiting_ = Awaiting::Nothing;
  std::uint16_t awaitSequence_ = 0;
  std::uint8_t awaitMessageId_ = 0;
  OpenHandler openHandler_;
  Pending pending_;
  int keepAlivesSent_ = 0;
  int sessionsOpened_ = 0;
  std::uint32_t grantedInactivityMs_ = 0;
  int closesAnswered_ = 0;
  std::uint64_t connection_ = 0;  // counts the connections closed
  std::vector<HartIpEndpoint> endpoints_;
  std::size_t nextEndpoint_ = 0;
};

}  // namespace qv
