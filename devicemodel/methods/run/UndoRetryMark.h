#pragma once
// UndoRetryMark: an undo's tries as its component model's IUndoRetryRecord holds them while the
// undo runs, from its first step on: what it puts back, the tries left and the most they may take,
// each counted in full (its wait and its send's time-out as the channel tells it now, a reopen of a
// lapsed session included; every later one's as after a request left unanswered), or the longest
// try so far where one took longer. The record is cleared when the mark ends.

#include <cstdint>
#include <memory>
#include <string>

#include "interfaces/gui/IUndoRetryRecord.h"
#include "platform/fdt/IFdtChannelTimeouts.h"

namespace qv {

class UndoRetryMark {
public:
  // endsAtCancel: the undo runs on its own, and a cancel ends it.
  UndoRetryMark(std::shared_ptr<IUndoRetryRecord> record, std::shared_ptr<IFdtChannelTimeouts> timeouts,
                std::string restores, std::int32_t waitSeconds, bool endsAtCancel);
  ~UndoRetryMark();
  UndoRetryMark(const UndoRetryMark&) = delete;
  UndoRetryMark& operator=(const UndoRetryMark&) = delete;

  // A try begins with triesLeft to come, itself included; retrying once one went unconfirmed, the
  // last one unanswered when the device did not answer it at all.
  void TryBegins(int triesLeft, bool retrying, bool lastUnanswered = false);
  // The try's wait is over: its send goes out.
  void SendBegins();
  // The user asked to stop the retries.
  bool Stopped() const;

private:
  // A time-out the channel tells (ms), or the one assumed where it tells none.
  std::uint32_t Told(std::int32_t (IFdtChannelTimeouts::*timeout)()) const;

  std::shared_ptr<IUndoRetryRecord> record_;
  std::shared_ptr<IFdtChannelTimeouts> timeouts_;
  std::string restores_;
  std::uint32_t waitMs_;
  std::uint32_t tryStart_ = 0;
  std::uint32_t sendStart_ = 0;
  std::uint32_t longestTryMs_ = 0;
};

}  // namespace qv
