#pragma once
// Ctrl-C as a cancel of the channel's requests while it lives: the DTM's reads waiting on the
// device (a view's label read inside a click, a value the window waits for) end at once as
// cancelled, so that the run's own wait hears the Ctrl-C without waiting for their time-outs.

#include <memory>

namespace qv {

class EventLoop;
class HartCommunicationDtm;
class InterruptRequest;

class InterruptCancelsChannel {
public:
  // Nothing to cancel without a channel.
  InterruptCancelsChannel(const InterruptRequest& interrupt, std::shared_ptr<HartCommunicationDtm> channel);
  ~InterruptCancelsChannel();
  InterruptCancelsChannel(const InterruptCancelsChannel&) = delete;
  InterruptCancelsChannel& operator=(const InterruptCancelsChannel&) = delete;

private:
  EventLoop& loop_;
  int id_ = 0;
};

}  // namespace qv
