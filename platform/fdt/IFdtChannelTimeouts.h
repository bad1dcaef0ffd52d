#pragma once
// IFdtChannelTimeouts: how long a communication channel may take to answer a data exchange, offered
// beside its IFdtCommunication, so that a DTM can tell how long its requests may still take.

#include <cstdint>

#include "platform/automation/Object.h"

namespace qv {

class IFdtChannelTimeouts : public virtual Object {
public:
  ~IFdtChannelTimeouts() override = default;

  // The longest the next exchange may take to its answer or its failure, a reopen of a session
  // that lapsed included (ms).
  virtual std::int32_t NextRequestTimeoutMs() = 0;
  // The same for an exchange right after one the device did not answer.
  virtual std::int32_t RequestAfterNoAnswerTimeoutMs() = 0;
};

}  // namespace qv
