/*
 * Carries HART transactions over a TCP connection to a HART-IP server, driven by event loop
 * callbacks. phase_ follows the current socket, while open_ tells whether the transport counts as
 * open; open_ outlives a lapsed session, so Transact may find the phase Closed and start a new
 * session first. Apart from the session close, one request is outstanding at a time: SendRequest
 * notes its id and sequence, and HandleMessage matches the reply against them before a waiting
 * transaction goes out. Bytes leave through out_ and Flush, and arrive through Receive and in_,
 * from which TakeMessages cuts messages. Handlers may call back into the transport, so its state
 * is settled before they run.
 */
#include "frame/commdtm/HartIpTransport.h"

#include <cerrno>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <utility>

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "frame/commdtm/LoopTimer.h"
#include "platform/com/errors/ComError.h"
#include "platform/eventloop/EventLoop.h"
#include "platform/hart/HartFrame.h"

namespace qv {

namespace {

constexpr std::size_t kChunk = 4096;
// With 4096-byte chunks this lets one call of OnReadable read at most 1 MiB.
constexpr int kChunksPerTurn = 256;  // read before the loop turns

std::string SystemError(const char* what, int error) { return std::string(what) + ": " + std::strerror(error); }

HartTransactionResult Failed(HartTransportStatus status, std::string error) {
  HartTransactionResult result;
  result.status = status;
  result.error = std::move(error);
  return result;
}

}  // namespace

// alive_ is a token without content: callbacks hold a weak pointer to it and see it expire when
// the transport is destroyed.
HartIpTransport::HartIpTransport(HartIpTransportOptions options)
    : options_(std::move(options)), loop_(EventLoop::CurrentShared()), alive_(std::make_shared<char>(0)) {}

HartIpTransport::~HartIpTransport() { Close(); }

// Host "::1" with port 5094 gives "[::1]:5094"; a host name or an IPv4 address stays without
// brackets.
std::string HartIpTransport::Address() const {
  // An IPv6 address in brackets, so that its colons stand apart from the port's.
  const bool ipv6 = options_.host.find(':') != std::string::npos;
  return (ipv6 ? "[" + options_.host + "]" : options_.host) + ":" + std::to_string(options_.port);
}

std::string HartIpTransport::Description() const { return "HART-IP " + Address(); }

// Outside the Open phase a request cannot go out at once, as a session has to be set up first, so
// the plain reply time-out does not apply.
int HartIpTransport::NextRequestTimeoutMs() const {
  return phase_ == Phase::Open ? options_.timeoutMs : RequestAfterNoAnswerTimeoutMs();
}

// Runs the call from the loop, so that a caller's handler does not run before the method it called
// has returned. Close raises generation_, which turns calls posted before it into no-ops.
void HartIpTransport::Post(std::function<void()> call) {
  std::weak_ptr<char> alive = alive_;
  const std::uint64_t generation = generation_;
  loop_->Post([this, alive, generation, call = std::move(call)] {
    if (!alive.expired() && generation == generation_) call();
  });
}

// Wraps a member for a watch or a timer with the same two checks as Post: the object still exists,
// and Close has not run since the wrapping.
std::function<void()> HartIpTransport::Guard(void (HartIpTransport::*member)()) {
  std::weak_ptr<char> alive = alive_;
  const std::uint64_t generation = generation_;
  return [this, alive, generation, member] {
    if (!alive.expired() && generation == generation_) (this->*member)();
  };
}

// The result comes through the handler in every case, and never from inside this call: errors
// known at once are posted, the rest follows when the session initiate is answered or fails.
void HartIpTransport::Open(OpenHandler done) {
  if (open_ || phase_ != Phase::Closed) {
    Post([done] { done(false, "The HART-IP connection is already open."); });
    return;
  }
  // Counts from each Open; sessions started again by OpenAgain go on with the same count.
  keepAlivesSent_ = 0;
  const std::string error = StartSession();
  if (!error.empty()) {
    Post([done, error] { done(false, error); });
    return;
  }
  // Stored only after a successful start. That is early enough, since connecting is reported by
  // later loop callbacks, and a failed start leaves no handler behind.
  openHandler_ = std::move(done);
}

// Returns the addresses in the resolver's order, which is the order in which they are tried. An
// empty result comes with an error text. The lookup blocks the calling thread.
std::vector<HartIpEndpoint> ResolveHartIpHost(const std::string& host, std::uint16_t port, std::string& error) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  // The port is passed as digits, so no service name lookup is needed.
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const int rc = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
  std::vector<HartIpEndpoint> endpoints;
  // Each address is copied as raw bytes with its family, since the list is freed below; connect
  // later gets the bytes back as a sockaddr.
  for (const addrinfo* entry = rc == 0 ? found : nullptr; entry != nullptr; entry = entry->ai_next) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(entry->ai_addr);
    endpoints.push_back({entry->ai_family, std::vector<std::uint8_t>(bytes, bytes + entry->ai_addrlen)});
  }
  if (found != nullptr) freeaddrinfo(found);
  if (endpoints.empty())
    error = "The host \"" + host + "\" cannot be resolved: " + (rc != 0 ? gai_strerror(rc) : "no address");
  return endpoints;
}

// Returns an error text, or an empty string once a connection attempt is under way. On an error
// phase_ is left as it was and no timer runs, so the caller has only the error to report.
std::string HartIpTransport::StartSession() {
  std::string error;
  endpoints_ = options_.resolve ? options_.resolve(options_.host, options_.port, error)
                                : ResolveHartIpHost(options_.host, options_.port, error);
  if (endpoints_.empty()) return error.empty() ? "The host \"" + options_.host + "\" has no address." : error;
  nextEndpoint_ = 0;
  error = ConnectNext({});
  if (!error.empty()) return error;
  // Nothing of an earlier session may reach the new one: a leftover partial message would shift
  // the reading of the whole stream.
  out_.clear();
  in_.clear();
  phase_ = Phase::Connecting;
  awaiting_ = Awaiting::Nothing;
  // One time-out for every address tried.
  awaitTimer_ =
      StartOneShotTimer(*loop_, options_.connectTimeoutMs, [guarded = Guard(&HartIpTransport::OnAwaitTimeout), this] {
        // Cleared before the callback, which may start a new timer; clearing afterwards would lose
        // the new timer's id.
        awaitTimer_ = 0;
        guarded();
      });
  return {};
}

// Starts a non-blocking connect to the next address that accepts one and returns an empty string.
// When none is left it returns the last error, which is the one passed in if no address was tried
// here.
std::string HartIpTransport::ConnectNext(std::string error) {
  while (nextEndpoint_ < endpoints_.size()) {
    // The index moves on before the attempt, so a later call after a failed connect goes on with
    // the following address.
    const HartIpEndpoint& endpoint = endpoints_[nextEndpoint_++];
    const int fd = socket(endpoint.family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
      error = SystemError("socket", errno);
      continue;
    }
    const int one = 1;
    // Requests are small and each waits for its reply, so they should not be held back to be
    // joined with later data.
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    const int rc = connect(fd, reinterpret_cast<const sockaddr*>(endpoint.address.data()),
                           static_cast<socklen_t>(endpoint.address.size()));
    // EINPROGRESS is the normal start of a non-blocking connect. An immediate success takes the
    // same path: the socket becomes writable and OnWritable goes on.
    if (rc != 0 && errno != EINPROGRESS) {
      error = SystemError("connect", errno);
      close(fd);
      continue;
    }
    // Must be set before WatchWrite, which ignores a request to watch without a socket.
    fd_ = fd;
    WatchWrite(true);
    return {};
  }
  return error;
}

// Takes one transaction at a time and throws if another is pending. The request goes out at once
// on an idle session, after the reply to an outstanding keep-alive, or after a new session is
// opened if the last one lapsed.
void HartIpTransport::Transact(const HartAddress& address, std::uint8_t command, std::vector<std::uint8_t> data,
                               ReplyHandler done) {
  if (pending_.active) throw ComError(E_UNEXPECTED, "HartIpTransport", "A transaction is already pending.");
  if (!open_) {
    const HartTransactionResult result =
        Failed(HartTransportStatus::ConnectionLost, "The HART-IP session is not open.");
    Post([done, result] { done(result); });
    return;
  }
  pending_.frame = EncodeHartRequest(address, command, data);
  pending_.active = true;
  pending_.sent = false;
  pending_.command = command;
  pending_.address = address;
  pending_.done = std::move(done);
  // open_ is still set here, so the session ended without Close, for instance after a request that
  // got no answer.
  if (phase_ == Phase::Closed) {
    OpenAgain();
    return;
  }
  SendPendingWhenIdle();
}

// Opens a lapsed session again without sending a transaction. A transport that was never opened,
// or was closed, gets false; one whose session still stands gets true without any traffic.
void HartIpTransport::Resume(OpenHandler done) {
  if (!open_ || phase_ != Phase::Closed) {
    const bool open = open_;
    Post([done, open] { done(open, open ? std::string() : "The HART-IP session is not open."); });
    return;
  }
  openHandler_ = [done = std::move(done)](bool opened, const std::string& error) {
    done(opened, opened ? error : "The HART-IP session could not be opened again: " + error);
  };
  OpenAgain();
}

// Gives up a connection attempt that has not reached the server yet and returns its address, or an
// empty string if there was none. The waiting open handler and transaction are dropped without
// being called.
std::string HartIpTransport::StopConnecting() {
  // A session initiate out is waited for, as a request on the wire is.
  if (phase_ != Phase::Connecting) return {};
  CloseSocket();
  openHandler_ = nullptr;
  pending_ = Pending{};
  return Address();
}

// Posts a failed start, so that the handlers FailSession calls do not run inside Transact, Resume
// or Lost.
void HartIpTransport::OpenAgain() {
  const std::string error = StartSession();
  if (!error.empty()) Post([this, error] { FailSession(error); });
}

// Drops a pending transaction and a waiting open handler without calling them. With an open
// session it may block for up to closeReplyMs.
void HartIpTransport::Close() {
  // Comes first, as it needs the Open phase and the socket that CloseSocket takes away.
  EndSession(options_.closeReplyMs);
  ++generation_;
  CloseSocket();
  open_ = false;
  pending_ = Pending{};
  openHandler_ = nullptr;
}

// Sends a session close and waits for its reply by polling, outside the event loop. With a wait of
// 0 it makes one attempt to send and returns. The socket stays open in either case; the callers
// close it.
void HartIpTransport::EndSession(int replyWaitMs) {
  // Also while a keep-alive or a request is outstanding; a connection that is gone ends nothing.
  if (phase_ != Phase::Open || fd_ < 0) return;
  const std::uint16_t sequence = nextSequence_++;
  const std::vector<std::uint8_t> message =
      EncodeHartIpMessage(HartIpMessageType::Request, HartIpMessageId::SessionClose, 0, sequence, {});
  // Appended behind unsent bytes, since a message cut off in the middle would make the close
  // unreadable.
  out_.insert(out_.end(), message.begin(), message.end());
  // The reply, read for a short while, tells that the server freed the session.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(replyWaitMs);
  std::string error;
  while (Flush(error)) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    // Whole milliseconds are counted, so a rest of less than one ends the wait as well.
    if (left <= 0) return;
    // POLLOUT is asked for only while bytes remain; an idle socket is nearly always writable and
    // would turn this loop into a busy one.
    pollfd ready{fd_, static_cast<short>(POLLIN | (out_.empty() ? 0 : POLLOUT)), 0};
    const int polled = ::poll(&ready, 1, static_cast<int>(left));
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) return;
    // Only writable: back to Flush for the rest of the message.
    if ((ready.revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
    // The server may end the connection right after its reply.
    Received got = Received::Data;
    while (got == Received::Data) {
      got = Receive(error);
      if (TakeCloseReply(sequence)) {
        ++closesAnswered_;
        return;
      }
    }
    if (got == Received::End) return;
  }
}

// Takes complete messages from in_ until the reply to the close with this sequence is found. False
// means that more bytes are needed or that the stream cannot be read. An error reply counts too,
// as it also answers the close.
bool HartIpTransport::TakeCloseReply(std::uint16_t sequence) {
  // What comes before it (a late reply, the keep-alive's) is dropped.
  for (;;) {
    const HartIpDecoding decoded = DecodeHartIpMessage(in_);
    if (decoded.state != HartIpDecodeState::Complete) return false;
    in_.erase(in_.begin(), in_.begin() + static_cast<std::ptrdiff_t>(decoded.length));
    const HartIpHeader& h = decoded.message.header;
    if (h.messageType != HartIpMessageType::Request && h.messageId == HartIpMessageId::SessionClose &&
        h.sequence == sequence)
      return true;
  }
}

// Releases the socket with its watches and timers and empties both buffers. open_, pending_ and
// openHandler_ are left alone: the callers decide whether the transport stays open and who is
// told.
void HartIpTransport::CloseSocket() {
  // Watches are removed while the descriptor is still valid; once closed, its number may be given
  // to another socket.
  WatchWrite(false);
  if (readWatch_ != 0) loop_->UnwatchSocket(readWatch_);
  readWatch_ = 0;
  StopTimer(awaitTimer_);
  StopTimer(keepAliveTimer_);
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  // Lets TakeMessages notice that the connection it was reading has been closed, even if a new one
  // was started meanwhile.
  ++connection_;
  phase_ = Phase::Closed;
  awaiting_ = Awaiting::Nothing;
  out_.clear();
  in_.clear();
}

void HartIpTransport::StopTimer(int& id) {
  if (id != 0) loop_->StopTimer(id);
  id = 0;
}

// May be called repeatedly with the same value: writeWatch_ is 0 when there is no watch, so none
// is added twice.
void HartIpTransport::WatchWrite(bool on) {
  if (on && writeWatch_ == 0 && fd_ >= 0) {
    writeWatch_ = loop_->WatchSocket(fd_, EventLoop::SocketDirection::Write, Guard(&HartIpTransport::OnWritable));
  } else if (!on && writeWatch_ != 0) {
    loop_->UnwatchSocket(writeWatch_);
    writeWatch_ = 0;
  }
}

// Queues a request and makes it the outstanding one, replacing the note of any earlier one.
// Callers make sure that nothing else is awaited.
void HartIpTransport::SendRequest(std::uint8_t messageId, std::span<const std::uint8_t> body, Awaiting awaiting,
                                  int timeoutMs) {
  const std::uint16_t sequence = nextSequence_++;
  const std::vector<std::uint8_t> message =
      EncodeHartIpMessage(HartIpMessageType::Request, messageId, 0, sequence, body);
  out_.insert(out_.end(), message.begin(), message.end());
  awaiting_ = awaiting;
  awaitSequence_ = sequence;
  awaitMessageId_ = messageId;
  // A request is traffic in itself, so the keep-alive is stopped here and armed again after the
  // reply.
  StopTimer(keepAliveTimer_);
  StopTimer(awaitTimer_);
  awaitTimer_ = StartOneShotTimer(*loop_, timeoutMs, [guarded = Guard(&HartIpTransport::OnAwaitTimeout), this] {
    awaitTimer_ = 0;
    guarded();
  });
  std::string error;
  if (!Flush(error)) {
    Post([this, error] { Lost(error); });  // never inside the caller's request
    return;
  }
  // Watches for writability only if the socket did not take everything.
  WatchWrite(!out_.empty());
}

// Sends as much as the socket takes. True does not mean that all is sent: bytes left in out_ wait
// for the socket to become writable. False means that the connection failed.
bool HartIpTransport::Flush(std::string& error) {
  while (!out_.empty() && fd_ >= 0) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE, which
    // would end the process by default.
    const ssize_t sent = send(fd_, out_.data(), out_.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent > 0) {
      out_.erase(out_.begin(), out_.begin() + sent);
      continue;
    }
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    error = SystemError("send", errno);
    return false;
  }
  return true;
}

// Appends at most one chunk to in_. Data asks for another call, Nothing means that no bytes are
// waiting now, and End that the connection is finished, with the reason in error.
HartIpTransport::Received HartIpTransport::Receive(std::string& error) {
  std::uint8_t chunk[kChunk];
  for (;;) {
    const ssize_t got = recv(fd_, chunk, sizeof chunk, MSG_DONTWAIT);
    if (got > 0) {
      in_.insert(in_.end(), chunk, chunk + got);
      return Received::Data;
    }
    if (got == 0) {
      error = "The HART-IP server closed the connection.";
      return Received::End;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return Received::Nothing;
    error = SystemError("recv", errno);
    return Received::End;
  }
}

void HartIpTransport::OnWritable() {
  if (phase_ == Phase::Connecting) {
    int error = 0;
    socklen_t length = sizeof error;
    // A non-blocking connect reports its outcome here: writability alone also follows a failed
    // attempt.
    getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length);
    if (error != 0) {
      // The next address, within the same time-out.
      WatchWrite(false);
      close(fd_);
      fd_ = -1;
      const std::string failed = ConnectNext(SystemError("connect", error));
      if (!failed.empty()) FailSession(failed);
      return;
    }
    WatchWrite(false);
    // Set before SendRequest, since Lost and OnAwaitTimeout choose their handling by the phase.
    phase_ = Phase::Initiating;
    readWatch_ = loop_->WatchSocket(fd_, EventLoop::SocketDirection::Read, Guard(&HartIpTransport::OnReadable));
    SendRequest(HartIpMessageId::SessionInitiate,
                HartIpSessionInitiateBody(kHartIpPrimaryMaster, options_.inactivityCloseMs), Awaiting::SessionInitiate,
                options_.connectTimeoutMs);
    return;
  }
  std::string error;
  if (!Flush(error)) {
    Lost(error);
    return;
  }
  WatchWrite(!out_.empty());
}

void HartIpTransport::OnReadable() {
  // A chunk at a time, its messages taken at once, so that the buffer never holds more than a
  // message and a chunk; a server that keeps sending lets the loop turn after a while.
  std::string error;
  for (int chunks = 0; chunks < kChunksPerTurn; ++chunks) {
    const Received got = Receive(error);
    // What came before the end is still taken.
    if (!TakeMessages()) return;
    if (got == Received::Nothing) return;
    if (got == Received::End) {
      Lost(error);
      return;
    }
  }
}

// Handles the complete messages in in_ and leaves a partial one for the next chunk. Returns true
// while the connection is the one it started with.
bool HartIpTransport::TakeMessages() {
  const std::uint64_t generation = generation_;
  const std::uint64_t connection = connection_;
  while (!in_.empty()) {
    const HartIpDecoding decoded = DecodeHartIpMessage(in_);
    if (decoded.state == HartIpDecodeState::Incomplete) return true;
    if (decoded.state == HartIpDecodeState::Invalid) {
      const std::string error = "The HART-IP stream cannot be read: " + decoded.error;
      // What came in place of the request's reply is not one: the request fails as for a reply
      // that cannot be taken; the session ends with the stream.
      Pending unread;
      if (awaiting_ == Awaiting::Pdu) {
        awaiting_ = Awaiting::Nothing;
        StopTimer(awaitTimer_);
        // Taken out before Lost, which would otherwise complete it as ConnectionLost.
        unread = std::exchange(pending_, Pending{});
      }
      Lost(error);
      // Called last, when the socket is closed and nothing is pending, so the handler may start
      // another transaction.
      if (unread.active && unread.done) unread.done(Failed(HartTransportStatus::LinkError, error));
      return false;
    }
    // Removed before handling: a handler may close the connection and empty in_, and this length
    // would then reach past its end. The decoded message holds its own copy of the body.
    in_.erase(in_.begin(), in_.begin() + static_cast<std::ptrdiff_t>(decoded.length));
    HandleMessage(decoded.message);
    // Closed by a handler, or a new session started after the old one lapsed.
    if (generation != generation_ || connection != connection_) return false;
  }
  return true;
}

// Sorts a message by its type: published data is ignored, a request matters only as a session
// close, and anything else is matched with the outstanding request.
void HartIpTransport::HandleMessage(const HartIpMessage& message) {
  const HartIpHeader& h = message.header;
  if (h.messageType == HartIpMessageType::Publish) return;
  if (h.messageType == HartIpMessageType::Request) {
    if (h.messageId == HartIpMessageId::SessionClose) Lost("The HART-IP server closed the session.");
    return;
  }
  // A reply that is not the outstanding request's is a late one.
  if (awaiting_ == Awaiting::Nothing || h.messageId != awaitMessageId_ || h.sequence != awaitSequence_) return;
  const Awaiting answered = awaiting_;
  // Cleared before the handlers run, so that they can send the next request.
  awaiting_ = Awaiting::Nothing;
  StopTimer(awaitTimer_);
  switch (answered) {
    case Awaiting::SessionInitiate:
      if (h.messageType == HartIpMessageType::Response &&
          (h.status == HartIpStatus::Success || h.status == HartIpStatus::SetToNearestPossibleValue)) {
        TakeGrantedInactivity(message.body);
        phase_ = Phase::Open;
        open_ = true;
        ++sessionsOpened_;
        // The handler may call Transact, which sends at once as the phase is Open already, or
        // Close, which the next check catches.
        if (auto done = std::exchange(openHandler_, nullptr)) done(true, {});
        if (phase_ != Phase::Open) return;
        SendPendingWhenIdle();
        // If a transaction was just sent, its reply arms the keep-alive instead.
        if (awaiting_ == Awaiting::Nothing) ArmKeepAlive();
      } else {
        FailSession("The HART-IP server refused the session (status " + std::to_string(h.status) + ").");
      }
      return;
    case Awaiting::KeepAlive:
      // Any matching reply, whatever its status, shows that the server is there. A transaction
      // that came in meanwhile goes out now.
      SendPendingWhenIdle();
      if (awaiting_ == Awaiting::Nothing) ArmKeepAlive();
      return;
    case Awaiting::Pdu:
      HandlePduReply(message);
      // The transaction's handler may have closed the transport or sent the next request.
      if (phase_ == Phase::Open && awaiting_ == Awaiting::Nothing) ArmKeepAlive();
      return;
    case Awaiting::Nothing:
      return;
  }
}

// Turns the reply to a token-passing request into the result of the pending transaction. A reply
// that cannot be used gives LinkError and leaves the session open.
void HartIpTransport::HandlePduReply(const HartIpMessage& message) {
  const HartIpHeader& h = message.header;
  // An error status without a frame names the status, as a refusal does.
  if (h.messageType != HartIpMessageType::Response || (h.status != HartIpStatus::Success && message.body.empty())) {
    CompletePending(Failed(HartTransportStatus::LinkError,
                           "The HART-IP server rejected the request (status " + std::to_string(h.status) + ")."));
    return;
  }
  const HartFrameDecoding frame = DecodeHartFrame(message.body);
  if (frame.error != HartFrameError::None || !frame.frame.IsReply() || frame.frame.command != pending_.command) {
    CompletePending(
        Failed(HartTransportStatus::LinkError, frame.error == HartFrameError::BadCheckByte
                                                   ? "The reply frame has a wrong check byte."
                                                   : "The HART-IP server sent a reply frame that cannot be read."));
    return;
  }
  // A broadcast is answered from the device's own address; any other reply comes from the one asked.
  if (!pending_.address.IsBroadcast() && !(frame.frame.address == pending_.address)) {
    CompletePending(Failed(HartTransportStatus::LinkError, "The reply came from another device (" +
                                                               frame.frame.address.Text() + ", not " +
                                                               pending_.address.Text() + ")."));
    return;
  }
  const std::vector<std::uint8_t>& payload = frame.frame.payload;
  HartTransactionResult result;
  // The payload starts with two status bytes: 00 40 12 34 gives firstStatus 0, deviceStatus 0x40
  // and the data 12 34.
  result.firstStatus = payload[0];
  result.deviceStatus = payload[1];
  result.data.assign(payload.begin() + 2, payload.end());
  CompletePending(std::move(result));
}

// Serves connecting, session initiate, keep-alive and transaction alike, as they share
// awaitTimer_; the phase, and then awaiting_, tell which one ran out.
void HartIpTransport::OnAwaitTimeout() {
  switch (phase_) {
    case Phase::Connecting:
      FailSession("The connection to " + Description() + " timed out after " +
                  std::to_string(options_.connectTimeoutMs) + " ms.");
      return;
    case Phase::Initiating:
      FailSession("The HART-IP server did not answer the session initiate within " +
                  std::to_string(options_.connectTimeoutMs) + " ms.");
      return;
    case Phase::Open:
      break;
    case Phase::Closed:
      return;
  }
  if (awaiting_ == Awaiting::KeepAlive) {
    Lost("The HART-IP server did not answer the keep-alive within " + std::to_string(options_.timeoutMs) + " ms.");
    return;
  }
  if (awaiting_ != Awaiting::Pdu) return;
  // A late reply must never be taken for the next request's: this session ends, and the next
  // transaction opens a new one.
  awaiting_ = Awaiting::Nothing;
  EndSession(0);  // the loop goes on: a server that did not answer the request is not waited for
  // Comes after EndSession, which needs the socket, and before CompletePending, so that a handler
  // calling Transact finds the phase Closed and opens a new session. open_ stays set for that.
  CloseSocket();
  CompletePending(Failed(HartTransportStatus::NoAnswer,
                         "No answer from the device within " + std::to_string(options_.timeoutMs) + " ms."));
}

// Sends the waiting transaction if the session is open and nothing is awaited, and otherwise does
// nothing, so it may be called after any reply.
void HartIpTransport::SendPendingWhenIdle() {
  if (!pending_.active || pending_.sent || phase_ != Phase::Open || awaiting_ != Awaiting::Nothing) return;
  // From here on Lost treats the request as one that may have reached the device.
  pending_.sent = true;
  SendRequest(HartIpMessageId::TokenPassingPdu, pending_.frame, Awaiting::Pdu, options_.timeoutMs);
}

void HartIpTransport::TakeGrantedInactivity(const std::vector<std::uint8_t>& body) {
  // The body repeats the master type and gives the time the server grants; without it, the time asked.
  grantedInactivityMs_ = options_.inactivityCloseMs;
  // Bytes 1 to 4 hold the time, high byte first: 01 00 00 75 30 gives 0x7530, which is 30000 ms.
  if (body.size() >= 5)
    grantedInactivityMs_ = static_cast<std::uint32_t>(body[1]) << 24 | static_cast<std::uint32_t>(body[2]) << 16 |
                           static_cast<std::uint32_t>(body[3]) << 8 | body[4];
}

int HartIpTransport::KeepAliveIntervalMs() const {
  // Well inside the time granted; a server that grants no time gets the configured interval, and
  // one that grants next to none no storm of keep-alives.
  if (grantedInactivityMs_ == 0) return options_.keepAliveMs;
  // A grant of 30000 ms gives 10000, unless the floor is higher. The configured interval then caps
  // the result, so even the floor cannot raise it above keepAliveMs.
  const std::uint32_t third = std::max<std::uint32_t>(kKeepAliveFloorMs, grantedInactivityMs_ / 3);
  return static_cast<int>(std::min<std::uint32_t>(static_cast<std::uint32_t>(options_.keepAliveMs), third));
}

// Starts the wait afresh, replacing a timer that is still running.
void HartIpTransport::ArmKeepAlive() {
  StopTimer(keepAliveTimer_);
  keepAliveTimer_ =
      StartOneShotTimer(*loop_, KeepAliveIntervalMs(), [guarded = Guard(&HartIpTransport::OnKeepAliveDue), this] {
        keepAliveTimer_ = 0;
        guarded();
      });
}

void HartIpTransport::OnKeepAliveDue() {
  // No new timer is needed when this returns early: HandleMessage arms one after the next reply,
  // or when a new session opens.
  if (phase_ != Phase::Open || awaiting_ != Awaiting::Nothing || pending_.active) return;
  ++keepAlivesSent_;
  SendRequest(HartIpMessageId::KeepAlive, {}, Awaiting::KeepAlive, options_.timeoutMs);
}

// Ends the pending transaction with this result, or does nothing if there is none.
void HartIpTransport::CompletePending(HartTransactionResult result) {
  if (!pending_.active) return;
  auto done = std::move(pending_.done);
  // Reset before the handler runs, because Transact throws while a transaction is active and the
  // handler may call it.
  pending_ = Pending{};
  if (done) done(result);
}

// Ends an attempt to set up a session and closes the transport: a later Transact fails until Open
// is called again. The open handler is told if there is one, otherwise the transaction that caused
// the new session.
void HartIpTransport::FailSession(const std::string& error) {
  CloseSocket();
  open_ = false;
  // The handler is taken out first, so that a new Open from inside it can store its own.
  if (auto done = std::exchange(openHandler_, nullptr)) {
    done(false, error);
    return;
  }
  CompletePending(
      Failed(HartTransportStatus::ConnectionLost, "The HART-IP session could not be opened again: " + error));
}

// Handles a connection that ended by itself. During setup this fails the session; afterwards open_
// stays set and the pending transaction decides what follows.
void HartIpTransport::Lost(const std::string& error) {
  if (phase_ == Phase::Connecting || phase_ == Phase::Initiating) {
    FailSession(error);
    return;
  }
  CloseSocket();
  // The session lapsed; the transport stays open and the next request opens a new session. A
  // request in flight may have reached the device: it is not sent again. One not yet sent goes
  // out on the new session.
  if (pending_.active && pending_.sent) {
    CompletePending(Failed(HartTransportStatus::ConnectionLost, error));
    return;
  }
  // Without a pending transaction nothing is reopened here; the next Transact or Resume does that.
  if (pending_.active) OpenAgain();
}

}  // namespace qv
