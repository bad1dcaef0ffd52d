#include "frame/host/session/InterruptCancelsChannel.h"

#include "frame/commdtm/HartCommunicationDtm.h"
#include "frame/host/console/InterruptRequest.h"
#include "platform/eventloop/EventLoop.h"

namespace qv {

namespace {
constexpr const char* kCancelledAccount = "cancelled (Ctrl-C) before the device answered";
}  // namespace

InterruptCancelsChannel::InterruptCancelsChannel(const InterruptRequest& interrupt,
                                                 std::shared_ptr<HartCommunicationDtm> channel)
    : loop_(EventLoop::Current()) {
  if (!channel) return;
  if (interrupt.Requested()) channel->CancelRequests(kCancelledAccount);
  if (interrupt.WakeDescriptor() < 0) return;
  id_ = loop_.WatchSocket(interrupt.WakeDescriptor(), EventLoop::SocketDirection::Read,
                          [&interrupt, channel = std::move(channel)] {
                            interrupt.DrainWake();
                            if (interrupt.Requested()) channel->CancelRequests(kCancelledAccount);
                          });
}

InterruptCancelsChannel::~InterruptCancelsChannel() {
  if (id_ > 0) loop_.UnwatchSocket(id_);
}

}  // namespace qv
