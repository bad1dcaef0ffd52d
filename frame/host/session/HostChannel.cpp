#include "frame/host/session/HostChannel.h"

#include <utility>

#include "frame/commdtm/HartCommunicationDtm.h"
#include "frame/host/console/InterruptRequest.h"

namespace qv {

std::shared_ptr<HartCommunicationDtm> CreateHostChannel(std::shared_ptr<IHartTransport> transport) {
  HartCommunicationOptions options;
  options.stopConnecting = [] { return InterruptRequest::Heard(); };
  return HartCommunicationDtm::Create(std::move(transport), std::move(options));
}

}  // namespace qv
