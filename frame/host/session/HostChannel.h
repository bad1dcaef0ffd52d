#pragma once
// The channel a run talks to the device through: a Ctrl-C heard while it connects ends the
// connect once the request out has ended (its reply or its time-out), with nothing more sent; one
// heard before its session is opened opens none.

#include <memory>

namespace qv {

class HartCommunicationDtm;
class IHartTransport;

std::shared_ptr<HartCommunicationDtm> CreateHostChannel(std::shared_ptr<IHartTransport> transport);

}  // namespace qv
