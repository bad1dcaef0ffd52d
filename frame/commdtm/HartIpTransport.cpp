#include "frame/commdtm/HartIpTransport.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/hart/HartFrame.h"
#include "platform/com/errors/ComError.h"
#include "platform/eventloop/EventLoop.h"

namespace qv {

namespace {

constexpr std::size_t kMaxBuffered = 1 << 20;

std::string SystemError(const char* what, int error) { return std::string(what) + ": " + std::strerror(error); }

}  // namespace

HartIpTransport::HartIpTransport(HartIpTransportOptions options)
    : options_(std::move(options)), loop_(EventLoop::CurrentShared()), alive_(std::make_shared<char>(0)) {
  if (options_.pollIntervalMs < 1) options_.pollIntervalMs = 1;
}

HartIpTransport::~HartIpTransport() { Close(); }

std::string HartIpTransport::Description() const {
  return "HART-IP " + options_.host + ":" + std::to_string(options_.port);
}

void HartIpTransport::Post(std::function<void()> call) {
  std::weak_ptr<char> alive = alive_;
  const std::uint64_t generation = generation_;
  loop_->Post([this, alive, generation, call = std::move(call)] {
    if (!alive.expired() && generation == generation_) call();
  });
}

void HartIpTransport::Open(OpenHandler done) {
  if (phase_ != Phase::Closed) {
    Post([done] { done(false, "The HART-IP connection is already open."); });
    return;
  }
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(options_.port);
  if (int rc = getaddrinfo(options_.host.c_str(), port.c_str(), &hints, &found); rc != 0 || found == nullptr) {
    const std::string error = "The host \"" + options_.host + "\" cannot be resolved: " + gai_strerror(rc);
    Post([done, error] { done(false, error); });
    return;
  }
  int fd = socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    const std::string error = SystemError("socket", errno);
    freeaddrinfo(found);
    Post([done, error] { done(false, error); });
    return;
  }
  const int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  const int rc = connect(fd, found->ai_addr, found->ai_addrlen);
  const int connectError = errno;
  freeaddrinfo(found);
  if (rc != 0 && connectError != EINPROGRESS) {
    close(fd);
    const std::string error = SystemError("connect", connectError);
    Post([done, error] { done(false, error); });
    return;
  }
  fd_ = fd;
  out_.clear();
  in_.clear();
  keepAlivePending_ = false;
  keepAlivesSent_ = 0;
  openHandler_ = std::move(done);
  phase_ = Phase::Connecting;
  phaseStart_ = loop_->TickCount();
  std::weak_ptr<char> alive = alive_;
  timerId_ = loop_->StartTimer(options_.pollIntervalMs, [this, alive] {
    if (!alive.expired()) Tick();
  });
}

void HartIpTransport::Transact(const HartAddress& address, std::uint8_t command, std::vector<std::uint8_t> data,
                               ReplyHandler done) {
  if (pending_.active) throw ComError(E_UNEXPECTED, "HartIpTransport", "A transaction is already pending.");
  if (phase_ != Phase::Open) {
    HartTransactionResult result;
    result.status = HartTransportStatus::ConnectionLost;
    result.error = "The HART-IP session is not open.";
    Post([done, result] { done(result); });
    return;
  }
  const std::vector<std::uint8_t> frame = EncodeHartRequest(address, command, data);
  pending_.active = true;
  pending_.command = command;
  pending_.start = loop_->TickCount();
  pending_.done = std::move(done);
  pending_.sequence = Send(HartIpMessageId::TokenPassingPdu, frame);
  std::string ignored;
  Flush(ignored);  // a failure shows at the next poll
}

void HartIpTransport::Close() {
  if (phase_ == Phase::Open && fd_ >= 0) {
    const std::vector<std::uint8_t> message =
        EncodeHartIpMessage(HartIpMessageType::Request, HartIpMessageId::SessionClose, 0, nextSequence_++, {});
    (void)send(fd_, message.data(), message.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  }
  ++generation_;
  CloseSocket();
  pending_ = Pending{};
  openHandler_ = nullptr;
  keepAlivePending_ = false;
}

void HartIpTransport::CloseSocket() {
  StopPolling();
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  phase_ = Phase::Closed;
  out_.clear();
  in_.clear();
}

void HartIpTransport::StopPolling() {
  if (timerId_ != 0) loop_->StopTimer(timerId_);
  timerId_ = 0;
}

std::uint16_t HartIpTransport::Send(std::uint8_t messageId, std::span<const std::uint8_t> body) {
  const std::uint16_t sequence = nextSequence_++;
  const std::vector<std::uint8_t> message =
      EncodeHartIpMessage(HartIpMessageType::Request, messageId, 0, sequence, body);
  out_.insert(out_.end(), message.begin(), message.end());
  lastSend_ = loop_->TickCount();
  return sequence;
}

bool HartIpTransport::Flush(std::string& error) {
  while (!out_.empty() && fd_ >= 0) {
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

bool HartIpTransport::Receive(std::string& error) {
  std::uint8_t chunk[4096];
  for (;;) {
    const ssize_t got = recv(fd_, chunk, sizeof chunk, MSG_DONTWAIT);
    if (got > 0) {
      in_.insert(in_.end(), chunk, chunk + got);
      if (in_.size() > kMaxBuffered) {
        error = "The HART-IP server sent more than can be read.";
        return false;
      }
      continue;
    }
    if (got == 0) {
      error = "The HART-IP server closed the connection.";
      return false;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return true;
    error = SystemError("recv", errno);
    return false;
  }
}

void HartIpTransport::Tick() {
  std::weak_ptr<char> alive = alive_;
  const std::uint64_t generation = generation_;
  auto gone = [&] { return alive.expired() || generation != generation_ || phase_ == Phase::Closed; };
  const std::uint32_t now = loop_->TickCount();

  if (phase_ == Phase::Connecting) {
    pollfd p{fd_, POLLOUT, 0};
    if (poll(&p, 1, 0) > 0) {
      int error = 0;
      socklen_t length = sizeof error;
      getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length);
      if (error != 0) {
        FailOpen(SystemError("connect", error));
        return;
      }
      phase_ = Phase::Initiating;
      phaseStart_ = now;
      initiateSequence_ = Send(HartIpMessageId::SessionInitiate,
                               HartIpSessionInitiateBody(kHartIpPrimaryMaster, options_.inactivityCloseMs));
    } else {
      if (now - phaseStart_ >= static_cast<std::uint32_t>(options_.connectTimeoutMs))
        FailOpen("The connection to " + Description() + " timed out.");
      return;
    }
  }

  std::string error;
  if (!Flush(error) || !Receive(error)) {
    Lost(error);
    return;
  }
  while (!in_.empty()) {
    const HartIpDecoding decoded = DecodeHartIpMessage(in_);
    if (decoded.state == HartIpDecodeState::Incomplete) break;
    if (decoded.state == HartIpDecodeState::Invalid) {
      Lost("The HART-IP stream cannot be read: " + decoded.error);
      return;
    }
    in_.erase(in_.begin(), in_.begin() + static_cast<std::ptrdiff_t>(decoded.length));
    HandleMessage(decoded.message);
    if (gone()) return;
  }

  if (phase_ == Phase::Initiating) {
    if (now - phaseStart_ >= static_cast<std::uint32_t>(options_.connectTimeoutMs))
      FailOpen("The HART-IP server did not answer the session initiate.");
    return;
  }
  if (pending_.active && now - pending_.start >= static_cast<std::uint32_t>(options_.timeoutMs)) {
    HartTransactionResult result;
    result.status = HartTransportStatus::NoAnswer;
    result.error = "No answer from the device within " + std::to_string(options_.timeoutMs) + " ms.";
    CompletePending(std::move(result));
    if (gone()) return;
  }
  if (keepAlivePending_ && now - keepAliveStart_ >= static_cast<std::uint32_t>(options_.timeoutMs)) {
    Lost("The HART-IP server did not answer the keep-alive.");
    return;
  }
  if (phase_ == Phase::Open && !pending_.active && !keepAlivePending_ &&
      now - lastSend_ >= static_cast<std::uint32_t>(options_.keepAliveMs)) {
    keepAlivePending_ = true;
    keepAliveStart_ = now;
    keepAliveSequence_ = Send(HartIpMessageId::KeepAlive, {});
    ++keepAlivesSent_;
    if (!Flush(error)) Lost(error);
  }
}

void HartIpTransport::HandleMessage(const HartIpMessage& message) {
  const HartIpHeader& h = message.header;
  if (h.messageType == HartIpMessageType::Publish) return;
  if (h.messageType == HartIpMessageType::Request && h.messageId == HartIpMessageId::SessionClose) {
    Lost("The HART-IP server closed the session.");
    return;
  }
  switch (h.messageId) {
    case HartIpMessageId::SessionInitiate:
      if (phase_ != Phase::Initiating || h.sequence != initiateSequence_) return;
      if (h.messageType == HartIpMessageType::Response &&
          (h.status == HartIpStatus::Success || h.status == HartIpStatus::SetToNearestPossibleValue)) {
        phase_ = Phase::Open;
        lastSend_ = loop_->TickCount();
        auto done = std::move(openHandler_);
        openHandler_ = nullptr;
        if (done) done(true, {});
      } else {
        FailOpen("The HART-IP server refused the session (status " + std::to_string(h.status) + ").");
      }
      return;
    case HartIpMessageId::KeepAlive:
      if (keepAlivePending_ && h.sequence == keepAliveSequence_) keepAlivePending_ = false;
      return;
    case HartIpMessageId::TokenPassingPdu: {
      if (!pending_.active || h.sequence != pending_.sequence) return;  // a late answer
      HartTransactionResult result;
      if (h.messageType != HartIpMessageType::Response) {
        result.status = HartTransportStatus::LinkError;
        result.error = "The HART-IP server rejected the request (status " + std::to_string(h.status) + ").";
        CompletePending(std::move(result));
        return;
      }
      const HartFrameDecoding frame = DecodeHartFrame(message.body);
      if (frame.error != HartFrameError::None || !frame.frame.IsReply() || frame.frame.command != pending_.command) {
        result.status = HartTransportStatus::LinkError;
        result.error = frame.error == HartFrameError::BadCheckByte
                           ? "The reply frame has a wrong check byte."
                           : "The HART-IP server sent a reply frame that cannot be read.";
        CompletePending(std::move(result));
        return;
      }
      const std::vector<std::uint8_t>& payload = frame.frame.payload;
      result.firstStatus = payload[0];
      result.deviceStatus = payload[1];
      result.data.assign(payload.begin() + 2, payload.end());
      CompletePending(std::move(result));
      return;
    }
    default:
      return;
  }
}

void HartIpTransport::CompletePending(HartTransactionResult result) {
  auto done = std::move(pending_.done);
  pending_ = Pending{};
  if (done) done(result);
}

void HartIpTransport::FailOpen(const std::string& error) {
  auto done = std::move(openHandler_);
  openHandler_ = nullptr;
  CloseSocket();
  if (done) done(false, error);
}

void HartIpTransport::Lost(const std::string& error) {
  if (phase_ == Phase::Connecting || phase_ == Phase::Initiating) {
    FailOpen(error);
    return;
  }
  CloseSocket();
  keepAlivePending_ = false;
  if (pending_.active) {
    HartTransactionResult result;
    result.status = HartTransportStatus::ConnectionLost;
    result.error = error;
    CompletePending(std::move(result));
  }
}

}  // namespace qv
