#pragma once
// The simulated Q480 two-sensor temperature transmitter: the HART slave side of its commands.
// Handle(command, request data) gives the reply a real device would send: the first status byte
// (response code, or communication error summary), the field device status byte and the reply
// data, or no answer at all. Runs are repeatable: the same start configuration and seed give the
// same replies for the same requests. Nothing here sleeps; with the timing option on, the reply
// carries the time the transaction takes on a real loop, and the transport applies it.

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/hart/HartFrame.h"
#include "frame/simdevice/HartTiming.h"
#include "frame/simdevice/SimCommandTable.h"
#include "frame/simdevice/SimDeviceState.h"
#include "frame/simdevice/SimFault.h"
#include "platform/automation/Object.h"

namespace qv {

struct HartReply {
  bool answered = true;
  std::uint8_t responseCode = 0;  // first status byte; bit 7 set: a communication error summary
  std::uint8_t deviceStatus = 0;
  std::vector<std::uint8_t> data;
  std::chrono::microseconds duration{0};  // wire time with the timing option on, else 0
};

struct SimStartConfig {
  SimIdentity identity;
  SimConfiguration configuration;
  SimProcess process;
  std::uint64_t seed = 480;
  HartTimingOptions timing;
};

class SimulatedQ480 : public Object {
public:
  explicit SimulatedQ480(SimStartConfig start = {});

  // One transaction. longFrame only changes the reported duration.
  HartReply Handle(std::uint8_t command, const std::vector<std::uint8_t>& request, bool longFrame = true);
  // Called after every transaction (a run keeps the device's state at hand).
  void SetAfterEachTransaction(std::function<void()> call) { afterEachTransaction_ = std::move(call); }

  // Whether a frame to that address reaches this device: its polling address (short frame), its
  // unique address as presented, or the broadcast address for commands 11 and 21.
  bool AnswersTo(const HartAddress& address, std::uint8_t command) const;
  HartAddress UniqueAddress() const;
  // The identity the identity commands report now (another one while WrongIdentity is active).
  SimIdentity PresentedIdentity() const;

  SimDeviceState& State() { return state_; }
  const SimDeviceState& State() const { return state_; }
  SimCommandTable& Commands() { return commands_; }
  const SimCommandTable& Commands() const { return commands_; }

  void InjectFault(const SimFault& fault);
  void ClearFaults();
  std::size_t ActiveFaultCount() const;

  const HartTimingOptions& Timing() const { return timing_; }
  void SetTiming(const HartTimingOptions& timing) { timing_ = timing; }

  // Transactions handled, in all and per command number (extended commands by their own number).
  std::uint64_t TransactionCount() const { return transactions_; }
  // Replies sent (a transaction the device kept silent on has none).
  std::uint64_t ReplyCount() const { return replies_; }
  std::uint64_t CommandCount(std::uint16_t command) const;
  // The wire time of every reply so far, summed (0 with the timing option off).
  std::chrono::microseconds WireTime() const { return wireTime_; }

private:
  HartReply Transact(std::uint8_t command, const std::vector<std::uint8_t>& request, bool longFrame);
  SimCommandResult Execute(std::uint16_t command, const std::vector<std::uint8_t>& request);
  SimFault* TakeFault(std::uint8_t command, const std::vector<std::uint8_t>& request);

  SimDeviceState state_;
  SimCommandTable commands_;
  HartTimingOptions timing_;
  std::vector<SimFault> faults_;
  std::uint64_t transactions_ = 0;
  std::uint64_t replies_ = 0;
  std::chrono::microseconds wireTime_{0};
  std::map<std::uint16_t, std::uint64_t> perCommand_;
  std::function<void()> afterEachTransaction_;
};

}  // namespace qv
