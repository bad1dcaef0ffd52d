#pragma once
// The in-process way to a simulated Q480: requests go straight to the simulated transmitter.
// Replies come from the event loop: at once (zero latency) or, with the device's timing option,
// after the transaction's wire time. A device that does not answer ends the transaction with
// NoAnswer after the time-out.

#include <memory>

#include "frame/commdtm/IHartTransport.h"

namespace qv {

class EventLoop;
class SimulatedQ480;

struct SimulatedTransportOptions {
  int timeoutMs = 2000;
};

class SimulatedTransport : public IHartTransport {
public:
  explicit SimulatedTransport(std::shared_ptr<SimulatedQ480> device = nullptr, SimulatedTransportOptions options = {});
  ~SimulatedTransport() override;

  void Open(OpenHandler done) override;
  void Transact(const HartAddress& address, std::uint8_t command, std::vector<std::uint8_t> data,
                ReplyHandler done) override;
  void Close() override;
  // A simulated link never lapses.
  void Resume(OpenHandler done) override;
  bool IsOpen() const override { return open_; }
  std::string Description() const override;
  int NextRequestTimeoutMs() const override { return options_.timeoutMs; }
  int RequestAfterNoAnswerTimeoutMs() const override { return options_.timeoutMs; }

  const std::shared_ptr<SimulatedQ480>& Device() const { return device_; }
  const SimulatedTransportOptions& Options() const { return options_; }

private:
  void Finish(std::uint64_t generation, ReplyHandler done, HartTransactionResult result);
  void CancelTimer();

  std::shared_ptr<SimulatedQ480> device_;
  SimulatedTransportOptions options_;
  std::shared_ptr<EventLoop> loop_;
  std::shared_ptr<char> alive_;
  std::uint64_t generation_ = 0;
  bool open_ = false;
  bool pending_ = false;
  int timerId_ = 0;
};

}  // namespace qv
