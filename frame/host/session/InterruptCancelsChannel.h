#pragma once
// Ctrl-C as a cancel of the channel's requests while it lives: the DTM's reads waiting on the
// device (a view's label read inside a click, a value the window waits for) end at once as
// cancelled, so that the run's own wait hears the Ctrl-C without waiting for their time-outs.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>

namespace qv {

class EventLoop;
class HartCommunicationDtm;
class InterruptRequest;

class InterruptCancelsChannel {
public:
  // The commands whose requests go on as ever after the cancel (a write the device may take).
  using Keeps = std::function<bool(std::int32_t command)>;
  // Nothing to cancel without a channel. With `verbose`, a request cut on the wire is named there;
  // `keepsAtTheCtrlC`, when given, is asked at the Ctrl-C which commands go on.
  InterruptCancelsChannel(const InterruptRequest& interrupt, std::shared_ptr<HartCommunicationDtm> channel,
                          std::ostream* verbose = nullptr, std::function<Keeps()> keepsAtTheCtrlC = {});
  ~InterruptCancelsChannel();
  InterruptCancelsChannel(const InterruptCancelsChannel&) = delete;
  InterruptCancelsChannel& operator=(const InterruptCancelsChannel&) = delete;

private:
  void Cancel();

  const InterruptRequest& interrupt_;
  std::shared_ptr<HartCommunicationDtm> channel_;
  std::ostream* verbose_;
  std::function<Keeps()> keepsAtTheCtrlC_;
  EventLoop& loop_;
  int id_ = 0;
};

}  // namespace qv
