#include "frame/host/session/HostChannel.h"

#include <string>
#include <utility>

#include "frame/commdtm/HartCommunicationDtm.h"
#include "frame/host/console/InterruptRequest.h"

namespace qv {

std::shared_ptr<HartCommunicationDtm> CreateHostChannel(std::shared_ptr<IHartTransport> transport) {
  HartCommunicationOptions options;
  options.stopConnecting = [] { return InterruptRequest::Heard(); };
  // Points for tests of a Ctrl-C before the session is opened and with a request on the wire
  // ("request-7": the seventh since the connect began; "request-7-twice": two Ctrl-Cs there).
  options.beforeOpening = [] { InterruptRequest::TestPoint("channel-open"); };
  options.requestOut = [](std::uint64_t count) {
    const std::string point = "request-" + std::to_string(count);
    InterruptRequest::TestPoint(point.c_str());
    InterruptRequest::TestPointTwice((point + "-twice").c_str());
  };
  return HartCommunicationDtm::Create(std::move(transport), std::move(options));
}

}  // namespace qv
