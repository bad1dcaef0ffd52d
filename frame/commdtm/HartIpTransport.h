#pragma once
// HART over HART-IP (version 1, TCP): the way to a HART-IP device or gateway. Open connects,
// initiates a session as primary master and keeps it alive while idle; each transaction is one
// token-passing PDU with the HART frame to the device's address. The socket is non-blocking and
// served from the event loop by a short periodic timer, so nothing ever blocks the loop, and
// with a manual event loop every time-out runs on virtual time. A connect, a session initiate,
// a transaction or a keep-alive without answer within its time-out ends; a closed or broken
// connection ends the pending transaction with ConnectionLost.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame/commdtm/HartIpMessage.h"
#include "frame/commdtm/IHartTransport.h"

namespace qv {

class EventLoop;

struct HartIpTransportOptions {
  std::string host = "127.0.0.1";
  std::uint16_t port = kHartIpDefaultPort;
  int connectTimeoutMs = 5000;               // TCP connect and session initiate
  int timeoutMs = 3000;                      // one transaction or keep-alive
  std::uint32_t inactivityCloseMs = 60000;   // asked of the server at session initiate
  int keepAliveMs = 20000;                   // a keep-alive after this long without traffic
  int pollIntervalMs = 2;
};

class HartIpTransport : public IHartTransport {
public:
  explicit HartIpTransport(HartIpTransportOptions options);
  ~HartIpTransport() override;

  void Open(OpenHandler done) override;
  void Transact(const HartAddress& address, std::uint8_t command, std::vector<std::uint8_t> data,
                ReplyHandler done) override;
  void Close() override;
  bool IsOpen() const override { return phase_ == Phase::Open; }
  std::string Description() const override;

  const HartIpTransportOptions& Options() const { return options_; }
  // Keep-alive messages sent since Open.
  int KeepAlivesSent() const { return keepAlivesSent_; }

private:
  enum class Phase { Closed, Connecting, Initiating, Open };
  struct Pending {
    bool active = false;
    std::uint16_t sequence = 0;
    std::uint8_t command = 0;
    std::uint32_t start = 0;
    ReplyHandler done;
  };

  void Tick();
  void Post(std::function<void()> call);
  std::uint16_t Send(std::uint8_t messageId, std::span<const std::uint8_t> body);
  bool Flush(std::string& error);
  bool Receive(std::string& error);
  void HandleMessage(const HartIpMessage& message);
  void CompletePending(HartTransactionResult result);
  void FailOpen(const std::string& error);
  void Lost(const std::string& error);
  void CloseSocket();
  void StopPolling();

  HartIpTransportOptions options_;
  std::shared_ptr<EventLoop> loop_;
  std::shared_ptr<char> alive_;
  std::uint64_t generation_ = 0;
  Phase phase_ = Phase::Closed;
  int fd_ = -1;
  int timerId_ = 0;
  std::vector<std::uint8_t> out_;
  std::vector<std::uint8_t> in_;
  std::uint16_t nextSequence_ = 1;
  OpenHandler openHandler_;
  std::uint32_t phaseStart_ = 0;
  std::uint16_t initiateSequence_ = 0;
  Pending pending_;
  bool keepAlivePending_ = false;
  std::uint16_t keepAliveSequence_ = 0;
  std::uint32_t keepAliveStart_ = 0;
  std::uint32_t lastSend_ = 0;
  int keepAlivesSent_ = 0;
};

}  // namespace qv
