/*
 * Answers HART transactions straight from a simulated device, with the event loop supplying the
 * delay. Transact has the device handle the request at once and keeps the result; a posted call or
 * a one-shot timer then delivers it through Finish. Close raises the generation, so a callback
 * made under an older one ends without calling its handler. The alive token does the same for
 * callbacks that outlast the transport.
 */
#include "frame/commdtm/SimulatedTransport.h"

#include <utility>

#include "frame/commdtm/LoopTimer.h"
#include "frame/simdevice/SimulatedQ480.h"
#include "platform/com/errors/ComError.h"
#include "platform/eventloop/EventLoop.h"

namespace qv {

SimulatedTransport::SimulatedTransport(std::shared_ptr<SimulatedQ480> device, SimulatedTransportOptions options)
    : device_(device ? std::move(device) : std::make_shared<SimulatedQ480>()),
      options_(options),
      loop_(EventLoop::CurrentShared()),
      alive_(std::make_shared<char>(0)) {}

SimulatedTransport::~SimulatedTransport() { CancelTimer(); }

std::string SimulatedTransport::Description() const { return "simulated Q480"; }

// Timer id 0 stands for no timer, so this can be called at any time, also twice.
void SimulatedTransport::CancelTimer() {
  if (timerId_ != 0) loop_->StopTimer(timerId_);
  timerId_ = 0;
}

void SimulatedTransport::Open(OpenHandler done) {
  open_ = true;
  std::weak_ptr<char> alive = alive_;
  const std::uint64_t generation = generation_;
  loop_->Post([this, alive, generation, done = std::move(done)] {
    if (alive.expired() || generation != generation_) return;
    done(true, {});
  });
}

// Carries no generation: after a Close it still calls done, with false, because open_ is read when
// the callback runs.
void SimulatedTransport::Resume(OpenHandler done) {
  std::weak_ptr<char> alive = alive_;
  loop_->Post([this, alive, done = std::move(done)] {
    if (alive.expired()) return;
    done(open_, open_ ? std::string() : "The simulated link is not open.");
  });
}

void SimulatedTransport::Close() {
  open_ = false;
  pending_ = false;
  // A finish already posted has no timer to stop; the new generation is what drops it.
  ++generation_;
  CancelTimer();
}

// The pending state is cleared before done runs, so that the handler can start the next
// transaction from inside its own reply.
void SimulatedTransport::Finish(std::uint64_t generation, ReplyHandler done, HartTransactionResult result) {
  if (generation != generation_) return;
  timerId_ = 0;
  pending_ = false;
  done(result);
}

void SimulatedTransport::Transact(const HartAddress& address, std::uint8_t command, std::vector<std::uint8_t> data,
                                  ReplyHandler done) {
  if (pending_) throw ComError(E_UNEXPECTED, "SimulatedTransport", "A transaction is already pending.");
  pending_ = true;
  HartTransactionResult result;
  int delayMs = 0;
  if (!open_) {
    result.status = HartTransportStatus::ConnectionLost;
    result.error = "The connection to the simulated device is not open.";
  } else {
    HartReply reply;
    reply.answered = false;
    if (device_->AnswersTo(address, command)) reply = device_->Handle(command, data, address.longFrame);
    // Rounds up to whole milliseconds: 1500 gives 2 and 1 gives 1, so only a zero duration is
    // answered without a timer.
    const long long replyMs = (reply.duration.count() + 999) / 1000;
    // A reply that would come too late ends like silence, after the full time-out, though the
    // device has already carried out the command.
    if (!reply.answered || replyMs > options_.timeoutMs) {
      result.status = HartTransportStatus::NoAnswer;
      result.error = "No answer from the device within " + std::to_string(options_.timeoutMs) + " ms.";
      delayMs = options_.timeoutMs;
    } else {
      result.firstStatus = reply.responseCode;
      result.deviceStatus = reply.deviceStatus;
      result.data = std::move(reply.data);
      delayMs = static_cast<int>(replyMs);
    }
  }
  std::weak_ptr<char> alive = alive_;
  const std::uint64_t generation = generation_;
  auto finish = [this, alive, generation, done = std::move(done), result = std::move(result)]() mutable {
    if (alive.expired()) return;
    Finish(generation, std::move(done), std::move(result));
  };
  if (delayMs <= 0)
    loop_->Post(std::move(finish));
  else
    timerId_ = StartOneShotTimer(*loop_, delayMs, std::move(finish));
}

}  // namespace qv
