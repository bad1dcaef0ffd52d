/*
 * Serves HART-IP to one TCP client on the loopback address, with a simulated device behind it.
 * Pump does all the socket work, called directly or over and over by the server's own thread: it
 * waits, closes an idle client, sends delayed messages that are due, reads and handles requests,
 * then accepts. Handle first looks for a configured fault and otherwise answers by message id.
 * Answers to be held back go into a list with their due time, which also shortens Pump's wait. The
 * mutex guards the record of what was seen, which other threads read as copies.
 */
#include "frame/commdtm/testing/HartIpTestServer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "frame/commdtm/HartIpMessage.h"
#include "platform/hart/HartCodes.h"
#include "platform/hart/HartFrame.h"
#include "frame/simdevice/SimulatedQ480.h"
#include "platform/com/errors/ComError.h"

namespace qv {

// Port 0 lets the system choose a free port; getsockname then tells which one it was, so port_
// holds the real number either way.
HartIpTestServer::HartIpTestServer(std::shared_ptr<SimulatedQ480> device, std::uint16_t port)
    : device_(std::move(device)) {
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (listener_ < 0) throw ComError(E_FAIL, "HartIpTestServer", std::strerror(errno));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  socklen_t length = sizeof address;
  // A port given is taken again right after the server before it ended.
  const int one = 1;
  if ((port != 0 && setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) != 0) ||
      bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 4) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    // The text is taken before close, which may change errno.
    const std::string error = std::strerror(errno);
    close(listener_);
    throw ComError(E_FAIL, "HartIpTestServer", error);
  }
  port_ = ntohs(address.sin_port);
}

// The thread goes first, because its Pump uses the sockets that Stop closes.
HartIpTestServer::~HartIpTestServer() {
  StopThread();
  Stop();
}

void HartIpTestServer::StartThread() {
  // The exchange makes a second start do nothing while the thread runs; assigning over a joinable
  // std::thread would end the program.
  if (running_.exchange(true)) return;
  thread_ = std::thread([this] {
    while (running_) Pump(5);
  });
}

// Returns once the Pump call under way has ended.
void HartIpTestServer::StopThread() {
  if (!running_.exchange(false)) return;
  if (thread_.joinable()) thread_.join();
}

void HartIpTestServer::Stop() {
  DropClient();
  if (listener_ >= 0) close(listener_);
  listener_ = -1;
}

void HartIpTestServer::DropClient() {
  if (client_ >= 0) close(client_);
  client_ = -1;
  // Part of a message from the old client must not be joined to the first bytes of the next one.
  in_.clear();
}

// Sends a session close as a request from the server's side; the connection itself stays open
// here.
void HartIpTestServer::CloseSession() {
  Send(EncodeHartIpMessage(HartIpMessageType::Request, HartIpMessageId::SessionClose, 0, 1, {}));
}

HartIpTestServer::Seen HartIpTestServer::Counters() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return seen_;
}

int HartIpTestServer::PduCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return seen_.pdus;
}

// One round of work, waiting at most waitMs for the sockets. With neither a listener nor a client
// it returns at once, and delayed messages stay in the list.
void HartIpTestServer::Pump(int waitMs) {
  pollfd fds[2];
  nfds_t count = 0;
  if (listener_ >= 0) fds[count++] = {listener_, POLLIN, 0};
  if (client_ >= 0) fds[count++] = {client_, POLLIN, 0};
  if (count == 0) return;
  const auto now = std::chrono::steady_clock::now();
  for (const Delayed& held : delayed_) {
    // Rounded up so that the wait does not end just before the message is due. With 2.3 ms left
    // and waitMs 5 the wait becomes 3; an overdue message makes it 0.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(held.due - now).count();
    waitMs = static_cast<int>(std::clamp<long long>(left, 0, waitMs));
  }
  const int ready = poll(fds, count, waitMs);
  // These two depend on the clock, not on the sockets, so they run even when poll reports nothing.
  // An idle client is closed before due messages go out.
  CloseWhenIdle();
  SendDelayed();
  if (ready <= 0) return;

  // The client first: one that has gone makes room for the next.
  if (client_ >= 0) {
    bool closing = false;  // what came before the end is still answered
    std::uint8_t chunk[4096];
    // Reads until the socket has no more to give, so one round can take in several messages or
    // only part of one.
    for (;;) {
      const ssize_t got = recv(client_, chunk, sizeof chunk, MSG_DONTWAIT);
      if (got > 0) {
        in_.insert(in_.end(), chunk, chunk + got);
        lastHeard_ = std::chrono::steady_clock::now();
        continue;
      }
      if (got < 0 && errno == EINTR) continue;
      // Zero bytes mean the client closed its side; an error other than "nothing there now" ends
      // the connection as well.
      closing = got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
      break;
    }
    // Handling a message can drop the client, so client_ is checked again before each one. An
    // incomplete message stays in in_ for a later round.
    while (client_ >= 0 && !in_.empty()) {
      const HartIpDecoding decoded = DecodeHartIpMessage(in_);
      if (decoded.state == HartIpDecodeState::Incomplete) break;
      if (decoded.state == HartIpDecodeState::Invalid) {
        // After bytes that do not decode, the start of the next message is unknown, so the
        // connection is given up.
        DropClient();
        return;
      }
      // Copied out before it is handled, because Handle may drop the client, which clears in_.
      std::vector<std::uint8_t> message(in_.begin(), in_.begin() + static_cast<std::ptrdiff_t>(decoded.length));
      in_.erase(in_.begin(), in_.begin() + static_cast<std::ptrdiff_t>(decoded.length));
      Handle(message);
    }
    if (closing) DropClient();
  }
  if (listener_ >= 0) {
    const int accepted = accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (accepted >= 0) {
      // A client that closed its connection since it was last read makes room for the next.
      char peek = 0;
      // Peeking leaves a waiting byte in place for the next round; a result of 0 means the old
      // connection has ended.
      if (client_ >= 0 && recv(client_, &peek, 1, MSG_PEEK | MSG_DONTWAIT) == 0) DropClient();
      if (client_ < 0) {
        client_ = accepted;
        lastHeard_ = std::chrono::steady_clock::now();
        const int one = 1;  // answers go out at once, not after the client's acknowledgement
        setsockopt(client_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
      } else close(accepted);  // one client at a time
    }
  }
}

void HartIpTestServer::Answer(std::uint8_t messageId, std::uint8_t status, std::uint16_t sequence,
                              const std::vector<std::uint8_t>& body) {
  if (client_ < 0) return;
  Send(EncodeHartIpMessage(HartIpMessageType::Response, messageId, status, sequence, body));
}

// Sends the whole message, continuing after partial sends. It gives up when the client takes
// nothing for a second, and drops the client on a send error. MSG_NOSIGNAL turns a closed
// connection into an error instead of a SIGPIPE.
void HartIpTestServer::Send(const std::vector<std::uint8_t>& message) {
  std::size_t offset = 0;
  while (client_ >= 0 && offset < message.size()) {
    pollfd p{client_, POLLOUT, 0};
    if (poll(&p, 1, 1000) <= 0) return;
    const ssize_t sent = send(client_, message.data() + offset, message.size() - offset, MSG_NOSIGNAL);
    if (sent < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      DropClient();
      return;
    }
    offset += static_cast<std::size_t>(sent);
  }
}

// Gives the device's reply as a HART frame, or an empty vector where a real device would stay
// silent: the frame does not decode, is itself a reply, or is for another address, or the device
// does not answer.
std::vector<std::uint8_t> HartIpTestServer::DeviceReply(const std::vector<std::uint8_t>& requestFrame) {
  const HartFrameDecoding frame = DecodeHartFrame(requestFrame);
  if (frame.error != HartFrameError::None || frame.frame.IsReply()) return {};
  const HartFrame& request = frame.frame;
  if (!device_->AnswersTo(request.address, request.command)) return {};
  const HartReply reply = device_->Handle(request.command, request.payload, request.address.longFrame);
  if (!reply.answered) return {};
  // A broadcast is answered from the device's own address.
  const HartAddress from = request.address.IsBroadcast() ? device_->UniqueAddress() : request.address;
  return EncodeHartReply(from, request.command, reply.responseCode, reply.deviceStatus, reply.data);
}

std::vector<HartIpTestServer::RequestFault::Kind> HartIpTestServer::RequestFault::NetworkKinds() {
  return {Kind::CloseConnection, Kind::ReplyAfterTimeout, Kind::NotHartIp,
          Kind::OtherAddress,    Kind::ErrorStatus,       Kind::Nak};
}

const char* HartIpTestServer::RequestFault::KindName(Kind kind) {
  switch (kind) {
    case Kind::CloseConnection:
      return "closed during the request";
    case Kind::ReplyAfterTimeout:
      return "a reply after the time-out";
    case Kind::NotHartIp:
      return "bytes that are no HART-IP message";
    case Kind::OtherAddress:
      return "a reply naming another address";
    case Kind::ErrorStatus:
      return "a server error status";
    case Kind::Nak:
      return "a NAK";
    case Kind::GivenReply:
      return "a given reply";
  }
  return "";
}

// Counts the request and finds the first configured fault that applies to it; null when there is
// none. Calling it changes the counters, so it must run exactly once per request.
const HartIpTestServer::RequestFault* HartIpTestServer::FaultOf(std::uint8_t messageId,
                                                                const std::vector<std::uint8_t>& body) {
  int command = -1;
  if (messageId == HartIpMessageId::TokenPassingPdu) {
    const HartFrameDecoding frame = DecodeHartFrame(body);
    if (frame.error == HartFrameError::None) {
      const HartFrame& request = frame.frame;
      // An expanded command carries its real number in the first two payload bytes, high byte
      // first: 0x02 0x01 is command 513. Faults and counters use that number.
      command = request.command == HartCommand::ExpandedCommand && request.payload.size() >= 2
                    ? request.payload[0] << 8 | request.payload[1]
                    : request.command;
    }
  }
  // Keep-alives and session closes are not counted, so their timing does not shift the number of
  // the request a fault is meant for.
  if (messageId != HartIpMessageId::SessionInitiate && messageId != HartIpMessageId::TokenPassingPdu) return nullptr;
  const int number = ++requestsCounted_;
  std::lock_guard<std::mutex> lock(mutex_);
  const int send = command >= 0 ? ++seen_.sendsByCommand[command] : 0;
  if (command >= 0) seen_.commands.push_back(command);
  for (const RequestFault& fault : faults_) {
    // Without a command, atRequest counts session initiates and PDUs together. With one, it counts
    // the sends of that command alone, unless everySend makes each of them match.
    const bool met = fault.command < 0 ? fault.atRequest == number
                                       : fault.command == command && (fault.everySend || fault.atRequest == send);
    if (!met || (fault.command < 0 && fault.atRequest == 0)) continue;
    ++seen_.requestsFaulted;
    seen_.faultedAt = std::chrono::steady_clock::now();
    return &fault;
  }
  return nullptr;
}

void HartIpTestServer::Fault(const RequestFault& fault, const HartIpHeader& h, const std::vector<std::uint8_t>& body) {
  // The listener closes first: a client reconnecting as soon as its connection drops is refused,
  // never taken into the backlog and then reset.
  if (fault.refuseConnectionsAfter && listener_ >= 0) {
    close(listener_);
    listener_ = -1;
  }
  AnswerFaulted(fault, h, body);
}

void HartIpTestServer::AnswerFaulted(const RequestFault& fault, const HartIpHeader& h, const std::vector<std::uint8_t>& body) {
  using Kind = RequestFault::Kind;
  switch (fault.kind) {
    case Kind::CloseConnection:
      DropClient();
      return;
    // The device handles the request now and only the answer waits. It keeps the request's
    // sequence number, by which the client can tell that it is late.
    case Kind::ReplyAfterTimeout: {
      std::vector<std::uint8_t> answer;
      if (h.messageId == HartIpMessageId::SessionInitiate) answer = HartIpSessionInitiateBody(body.empty() ? 0 : body[0], 60000);
      else if (h.messageId == HartIpMessageId::TokenPassingPdu) answer = DeviceReply(body);
      delayed_.push_back({std::chrono::steady_clock::now() + std::chrono::milliseconds(fault.lateMs),
                          EncodeHartIpMessage(HartIpMessageType::Response, h.messageId, HartIpStatus::Success,
                                              h.sequence, answer)});
      return;
    }
    case Kind::NotHartIp:
      // A version no HART-IP message has, and a byte count shorter than a header.
      Send({0x7f, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x55, 0xaa});
      return;
    case Kind::OtherAddress: {
      std::vector<std::uint8_t> reply = DeviceReply(body);
      const HartFrameDecoding frame = DecodeHartFrame(reply);
      if (frame.error != HartFrameError::None) return;
      HartAddress other = frame.frame.address;
      // The XOR changes the last byte whatever its value, so the address surely differs. A polling
      // address moves to the next one, and 63 wraps to 0.
      if (other.longFrame) other.unique[4] ^= 0x5a;
      else other.pollingAddress = static_cast<std::uint8_t>((other.pollingAddress + 1) % 64);
      const std::vector<std::uint8_t>& payload = frame.frame.payload;
      // The first two payload bytes of a reply are its status bytes, which EncodeHartReply takes
      // apart from the data.
      reply = EncodeHartReply(other, frame.frame.command, payload[0], payload[1],
                              std::span(payload).subspan(2));
      Answer(h.messageId, HartIpStatus::Success, h.sequence, reply);
      return;
    }
    case Kind::ErrorStatus:
      Answer(h.messageId, HartIpStatus::TooFewDataBytes, h.sequence, {});
      return;
    // Carries the same status and sequence number as the error status case, but as a NAK message
    // instead of a response.
    case Kind::Nak:
      if (client_ >= 0)
        Send(EncodeHartIpMessage(HartIpMessageType::Nak, h.messageId, HartIpStatus::TooFewDataBytes, h.sequence, {}));
      return;
    case Kind::GivenReply:
      Answer(h.messageId, HartIpStatus::Success, h.sequence, fault.reply);
      return;
  }
}

// Sends what is due and removes it from the list. With no client connected, Send does nothing and
// the message is dropped.
void HartIpTestServer::SendDelayed() {
  const auto now = std::chrono::steady_clock::now();
  for (auto held = delayed_.begin(); held != delayed_.end();) {
    if (held->due > now) {
      ++held;
      continue;
    }
    Send(held->message);  // on whatever connection is open then
    if (held->command >= 0) NoteAnswered(held->command);
    held = delayed_.erase(held);
  }
}

void HartIpTestServer::NoteAnswered(int command) {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto now = std::chrono::system_clock::now();
  // emplace leaves an existing entry alone, so this keeps the time of the first answer, while the
  // list below gains every one.
  seen_.firstAnswerAtByCommand.emplace(command, now);
  seen_.answersAtByCommand[command].push_back(now);
}

// Answers at once or holds the reply back. The command here is the frame's own, so expanded
// commands share one hold time.
void HartIpTestServer::AnswerPdu(std::uint16_t sequence, const std::vector<std::uint8_t>& requestFrame) {
  const auto reply = DeviceReply(requestFrame);
  if (reply.empty()) return;
  const int command = DecodeHartFrame(requestFrame).frame.command;
  // Both triggers take effect with the very PDU that meets them and stay on for the later ones.
  // Only PDUs the device answered get this far and are counted.
  if (command == holdEveryFromCommand_) holdingEvery_ = true;
  if (++pdusToTheDevice_ == holdEveryFromPdu_) holdingEvery_ = true;
  const auto held = heldMs_.find(command);
  if (held == heldMs_.end() && !holdingEvery_) {
    Answer(HartIpMessageId::TokenPassingPdu, HartIpStatus::Success, sequence, reply);
    NoteAnswered(command);
    return;
  }
  // Once every reply is held, the general time replaces one set for the command.
  const int heldMs = holdingEvery_ ? holdEveryMs_ : held->second;
  delayed_.push_back({std::chrono::steady_clock::now() + std::chrono::milliseconds(heldMs),
                      EncodeHartIpMessage(HartIpMessageType::Response, HartIpMessageId::TokenPassingPdu,
                                          HartIpStatus::Success, sequence, reply),
                      command});
}

// The body holds the master type, then the inactivity time in milliseconds, high byte first: 00 00
// EA 60 asks for 60000.
void HartIpTestServer::HandleSessionInitiate(const HartIpHeader& h, const std::vector<std::uint8_t>& body) {
  if (body.size() < 5) {
    Answer(h.messageId, HartIpStatus::TooFewDataBytes, h.sequence, {});
    return;
  }
  const std::uint32_t asked = static_cast<std::uint32_t>(body[1]) << 24 | static_cast<std::uint32_t>(body[2]) << 16 |
                              static_cast<std::uint32_t>(body[3]) << 8 | body[4];
  int initiated = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    initiated = ++seen_.sessionsInitiated;
    seen_.masterType = body[0];
    seen_.inactivityCloseMs = asked;
  }
  // A configured time of 0 grants what was asked. With 5000 configured and 60000 asked, the reply
  // names 5000 and its status says that the value was changed.
  const std::uint32_t granted = grantedInactivityMs_ != 0 ? grantedInactivityMs_.load() : asked;
  const std::vector<std::uint8_t> reply = HartIpSessionInitiateBody(body[0], granted);
  const std::uint8_t status = granted == asked ? HartIpStatus::Success : HartIpStatus::SetToNearestPossibleValue;
  // The first session is answered at once; only later ones, the reopened sessions, are held.
  if (initiated > 1 && reopenHoldMs_ > 0) {
    delayed_.push_back({std::chrono::steady_clock::now() + std::chrono::milliseconds(reopenHoldMs_),
                        EncodeHartIpMessage(HartIpMessageType::Response, h.messageId, status, h.sequence, reply)});
    return;
  }
  Answer(h.messageId, status, h.sequence, reply);
}

// Works only with a configured inactivity time. lastHeard_ moves when a client is accepted or its
// bytes arrive, so the server's own sends do not keep a session alive.
void HartIpTestServer::CloseWhenIdle() {
  const std::uint32_t granted = grantedInactivityMs_;
  if (client_ < 0 || granted == 0 ||
      std::chrono::steady_clock::now() - lastHeard_ <= std::chrono::milliseconds(granted))
    return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ++seen_.idleCloses;
  }
  DropClient();
}

void HartIpTestServer::Handle(const std::vector<std::uint8_t>& bytes) {
  const HartIpDecoding decoded = DecodeHartIpMessage(bytes);
  const HartIpHeader& h = decoded.message.header;
  const std::vector<std::uint8_t>& body = decoded.message.body;
  if (h.messageType != HartIpMessageType::Request) return;
  // Faults come before the normal handling. A faulted PDU is counted here because it does not
  // reach the switch that counts the others.
  if (const RequestFault* fault = FaultOf(h.messageId, body)) {
    if (h.messageId == HartIpMessageId::TokenPassingPdu) {
      std::lock_guard<std::mutex> lock(mutex_);
      ++seen_.pdus;
      seen_.pduSequences.push_back(h.sequence);
    }
    Fault(*fault, h, body);
    return;
  }
  switch (h.messageId) {
    case HartIpMessageId::SessionInitiate:
      HandleSessionInitiate(h, body);
      return;
    case HartIpMessageId::KeepAlive: {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        ++seen_.keepAlives;
      }
      Answer(h.messageId, HartIpStatus::Success, h.sequence, {});
      return;
    }
    case HartIpMessageId::SessionClose: {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        ++seen_.sessionCloses;
      }
      // A held reply needs the connection, so the client is not dropped here as it is after an
      // immediate answer.
      if (closeHoldMs_ > 0) {
        delayed_.push_back(
            {std::chrono::steady_clock::now() + std::chrono::milliseconds(closeHoldMs_),
             EncodeHartIpMessage(HartIpMessageType::Response, h.messageId, HartIpStatus::Success, h.sequence, {})});
        return;
      }
      Answer(h.messageId, HartIpStatus::Success, h.sequence, {});
      DropClient();
      return;
    }
    case HartIpMessageId::TokenPassingPdu: {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        ++seen_.pdus;
        seen_.pduSequences.push_back(h.sequence);
      }
      // A configured answer replaces the device altogether: its bytes are sent as they are, and
      // the connection may be closed after them.
      if (pduAnswer_) {
        const RawAnswer raw = pduAnswer_(h.sequence, body);
        Send(raw.bytes);
        if (raw.thenClose) DropClient();
        return;
      }
      if (!answerPdus_) {
        // Only the latest unanswered PDU is kept; a further one overwrites it.
        swallowedSequence_ = h.sequence;
        swallowedFrame_ = body;
        return;
      }
      // The late reply goes out ahead of this request's own and under its old sequence number. The
      // exchange empties the stored frame, so it is sent once.
      if (answerLate_ && !swallowedFrame_.empty()) {
        const auto late = DeviceReply(std::exchange(swallowedFrame_, {}));
        if (!late.empty()) Answer(h.messageId, HartIpStatus::Success, swallowedSequence_, late);
      }
      AnswerPdu(h.sequence, body);
      // The count includes faulted PDUs: with a value of 3 the connection is dropped at the third
      // PDU, if that one gets here.
      if (dropAfterAnswer_ != 0 && seen_.pdus == dropAfterAnswer_) DropClient();
      return;
    }
    default:
      return;
  }
}

}  // namespace qv
