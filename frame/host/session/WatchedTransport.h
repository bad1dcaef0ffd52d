#pragma once
// A transport that tells what goes through it: each request's command as it is handed on, and its
// result as it comes back, before the channel above hears of it. Everything else is the inner
// transport's.

#include <cstdint>
#include <functional>
#include <memory>

#include "frame/commdtm/IHartTransport.h"

namespace qv {

struct TransportWatch {
  // The command (an expanded one by its own number) about to go on the wire.
  std::function<void(std::int32_t command)> sending;
  // Its result.
  std::function<void(std::int32_t command, const HartTransactionResult& result)> ended;
};

// Both watches told, the first first.
TransportWatch JoinedWatch(TransportWatch first, TransportWatch second);

std::shared_ptr<IHartTransport> WatchedTransport(std::shared_ptr<IHartTransport> inner, TransportWatch watch);

}  // namespace qv
