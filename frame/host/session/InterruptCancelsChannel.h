#pragma once
// Ctrl-C as a cancel of the channel's requests while it lives: the DTM's reads waiting on the
// device (a view's label read inside a click, a value the window waits for) end at once as
// cancelled, so that the run's own wait hears the Ctrl-C without waiting for their time-outs.

#include <functional>
#include <iosfwd>
#include <memory>

namespace qv {

class EventLoop;
class HartCommunicationDtm;
class InterruptRequest;

class InterruptCancelsChannel {
public:
  // Nothing to cancel without a channel. With `verbose`, a request cut on the wire is named there;
  // `waitsForTheOneOut`, when given, is asked at each Ctrl-C: true leaves the request on the wire
  // to end by its reply or its time-out, the later ones cancelled.
  InterruptCancelsChannel(const InterruptRequest& interrupt, std::shared_ptr<HartCommunicationDtm> channel,
                          std::ostream* verbose = nullptr, std::function<bool()> waitsForTheOneOut = {});
  ~InterruptCancelsChannel();
  InterruptCancelsChannel(const InterruptCancelsChannel&) = delete;
  InterruptCancelsChannel& operator=(const InterruptCancelsChannel&) = delete;

private:
  void Cancel();

  const InterruptRequest& interrupt_;
  std::shared_ptr<HartCommunicationDtm> channel_;
  std::ostream* verbose_;
  std::function<bool()> waitsForTheOneOut_;
  EventLoop& loop_;
  int id_ = 0;
};

}  // namespace qv
