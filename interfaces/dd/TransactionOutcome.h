#pragma once
// TransactionOutcome: what one transaction left, handed back with it by the communication wrapper:
// the result, the status bytes and data bytes of its own reply and whether the wrapper answered it without a
// device. The kernel takes a transaction's status from here, never from the wrapper's last result,
// which a later transaction may already have replaced.

#include <cstdint>
#include <vector>

#include "interfaces/dd/CommResult.h"
#include "interfaces/dd/StatusBytes.h"

namespace qv {

struct TransactionOutcome {
  CommResult result = kCommNoReply;
  StatusBytes status{0, 0, 0};   // all 0 without a reply
  bool answeredLocally = false;  // answered by the wrapper itself (emulation, no channel)
  // The channel's link had ended for good, or ended as the request was to go out (its reopen
  // failed): the request never reached the wire.
  bool linkEnded = false;
  // The reply's data bytes after its response code and device status, as IDDCommWrapper.LastData
  // gives them: 3 bytes 0 without a reply or when it had fewer.
  std::vector<std::uint8_t> data = std::vector<std::uint8_t>(3, 0);

  // Nothing was sent: the kernel did not hand the transaction to the wrapper.
  static TransactionOutcome NothingSent() { return {.result = kCommNothingExecuted}; }

  // Answered by the wrapper without a device: nothing reached one.
  static TransactionOutcome Local() { return {.result = kCommNothingExecuted, .answeredLocally = true}; }
  // A device took the transaction: its reply was read.
  bool Delivered() const { return !answeredLocally && result == kCommSuccess; }
};

}  // namespace qv
