/*
 * Ties a Ctrl-C to the channel through the event loop that is current at construction. The
 * constructor runs Cancel once itself, and a watch on the interrupt's wake descriptor runs it
 * again at each later wake. The watch's callback holds this object's address, so the destructor
 * has to remove it.
 */
#include "frame/host/session/InterruptCancelsChannel.h"

#include <ostream>
#include <utility>

#include "frame/commdtm/HartCommunicationDtm.h"
#include "frame/host/console/InterruptRequest.h"
#include "platform/eventloop/EventLoop.h"

namespace qv {

namespace {
constexpr const char* kCancelledAccount = "cancelled (Ctrl-C) before the device answered";
constexpr const char* kNotSentAccount = "not sent: cancelled (Ctrl-C)";
}  // namespace

InterruptCancelsChannel::InterruptCancelsChannel(const InterruptRequest& interrupt,
                                                 std::shared_ptr<HartCommunicationDtm> channel, std::ostream* verbose,
                                                 std::function<Keeps()> keepsAtTheCtrlC)
    : interrupt_(interrupt), channel_(std::move(channel)), verbose_(verbose),
      keepsAtTheCtrlC_(std::move(keepsAtTheCtrlC)), loop_(EventLoop::Current()) {
  // Without a channel no watch is set, so Cancel can use channel_ without a test.
  if (!channel_) return;
  // Acts on a Ctrl-C heard before this object existed, without waiting for the loop.
  Cancel();
  if (interrupt.WakeDescriptor() < 0) return;
  id_ = loop_.WatchSocket(interrupt.WakeDescriptor(), EventLoop::SocketDirection::Read, [this] {
    interrupt_.DrainWake();
    Cancel();
  });
}

InterruptCancelsChannel::~InterruptCancelsChannel() {
  // id_ is still 0 when the constructor returned before setting a watch.
  if (id_ > 0) loop_.UnwatchSocket(id_);
}

void InterruptCancelsChannel::Cancel() {
  if (!interrupt_.Requested()) return;
  const std::int32_t cut =
      channel_->CancelRequests({kCancelledAccount, kNotSentAccount}, keepsAtTheCtrlC_ ? keepsAtTheCtrlC_() : Keeps());
  // A connect still pending, the channel's or a reopen's for the request cut, sends nothing more.
  const std::string stopped = channel_->StopConnecting();
  if (!verbose_) return;
  // At most one line is written: a stopped connect is named in preference to the request that was
  // cut.
  if (!stopped.empty()) *verbose_ << "Cancelled    the connection to " << stopped << " (Ctrl-C)\n";
  else if (cut >= 0) *verbose_ << "Cancelled    command " << cut << " on the wire (Ctrl-C)\n";
}

}  // namespace qv
