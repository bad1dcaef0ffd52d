#pragma once
// ReplyOutcome: what the evaluation of one response leaves for the communication wrapper, published
// to it in one place: the last result, the status bytes (response code, communication error
// summary, field device status) and the reply bytes taken over.

#include <cstdint>
#include <optional>
#include <vector>

#include "interfaces/dd/CommResult.h"
#include "interfaces/dd/StatusBytes.h"

namespace qv {

struct ReplyOutcome {
  std::int32_t result = kCommNoReply;
  std::optional<StatusBytes> status;              // none: the wrapper's status stays
  std::optional<std::vector<std::uint8_t>> data;  // none: the wrapper's last data stay
  // The channel's link ended for good ("connectionLost"): every later request fails at once.
  bool linkEnded = false;
  // The device gave no answer: none came in time, or the connection failed with the request out.
  bool unanswered = false;

  // A result without status bytes or data: the wrapper's stay.
  static ReplyOutcome ResultOnly(std::int32_t result) { return {result, std::nullopt, std::nullopt}; }
  // The reply was taken over whole.
  bool Taken() const { return result == kCommSuccess; }
};

}  // namespace qv
