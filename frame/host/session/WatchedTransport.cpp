/*
 * Wraps a transport so that a watch hears of each command before it is sent and of its result when
 * it ends. Only Transact adds anything; the other calls go straight to the inner transport. Two
 * watches can be joined into one, so a single wrapper serves both.
 */
#include "frame/host/session/WatchedTransport.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/hart/HartCodes.h"

namespace qv {
namespace {

class Watched final : public IHartTransport {
public:
  Watched(std::shared_ptr<IHartTransport> inner, TransportWatch watch)
      : inner_(std::move(inner)), watch_(std::move(watch)) {}

  void Open(OpenHandler done) override { inner_->Open(std::move(done)); }
  void Transact(const HartAddress& address, std::uint8_t command, std::vector<std::uint8_t> data,
                ReplyHandler done) override {
    // An expanded command carries its real number in the first two data bytes, high byte first:
    // 0x02, 0x01 gives 513. With fewer than two bytes the command byte itself is reported. This
    // must be worked out before the data is moved on below.
    const std::int32_t number = command == HartCommand::ExpandedCommand && data.size() >= 2
                                    ? static_cast<std::int32_t>(data[0]) << 8 | data[1]
                                    : static_cast<std::int32_t>(command);
    if (watch_.sending) watch_.sending(number);
    // The callback holds its own copy of the watch's function and not this object, so a late reply
    // does not depend on the wrapper still existing.
    inner_->Transact(address, command, std::move(data),
                     [ended = watch_.ended, number, done = std::move(done)](const HartTransactionResult& result) {
                       // The watch is told first, so what it records is up to date when the
                       // caller's handler looks at it or sends the next command.
                       if (ended) ended(number, result);
                       done(result);
                     });
  }
  void Close() override { inner_->Close(); }
  bool IsOpen() const override { return inner_->IsOpen(); }
  void Resume(OpenHandler done) override { inner_->Resume(std::move(done)); }
  std::string StopConnecting() override { return inner_->StopConnecting(); }
  std::string Description() const override { return inner_->Description(); }
  int NextRequestTimeoutMs() const override { return inner_->NextRequestTimeoutMs(); }
  int RequestAfterNoAnswerTimeoutMs() const override { return inner_->RequestAfterNoAnswerTimeoutMs(); }

private:
  std::shared_ptr<IHartTransport> inner_;
  TransportWatch watch_;
};

}  // namespace

TransportWatch JoinedWatch(TransportWatch first, TransportWatch second) {
  TransportWatch joined;
  // Left empty when neither watch has the function, which lets the wrapper's own test skip the
  // call; otherwise the first watch is called before the second.
  if (first.sending || second.sending) {
    joined.sending = [one = std::move(first.sending), two = std::move(second.sending)](std::int32_t command) {
      if (one) one(command);
      if (two) two(command);
    };
  }
  if (first.ended || second.ended) {
    joined.ended = [one = std::move(first.ended), two = std::move(second.ended)](std::int32_t command,
                                                                                 const HartTransactionResult& result) {
      if (one) one(command, result);
      if (two) two(command, result);
    };
  }
  return joined;
}

std::shared_ptr<IHartTransport> WatchedTransport(std::shared_ptr<IHartTransport> inner, TransportWatch watch) {
  return std::make_shared<Watched>(std::move(inner), std::move(watch));
}

}  // namespace qv
