#include "devicemodel/methods/run/UndoRetryMark.h"

#include <algorithm>
#include <utility>

#include "platform/com/errors/IgnoreErrors.h"
#include "platform/eventloop/EventLoop.h"

namespace qv {

namespace {
// A request the device does not answer ends after the channel's time-out (this long where the
// channel tells none); a try's own work around its wait and its request takes a fraction of a
// second more.
constexpr std::uint32_t kUntoldRequestTimeoutMs = 2000;
constexpr std::uint32_t kTryWorkMs = 500;
}  // namespace

UndoRetryMark::UndoRetryMark(std::shared_ptr<IUndoRetryRecord> record, std::shared_ptr<IFdtChannelTimeouts> timeouts,
                             std::string restores, std::int32_t waitSeconds, bool endsAtCancel)
    : record_(std::move(record)), timeouts_(std::move(timeouts)), restores_(std::move(restores)),
      waitMs_(static_cast<std::uint32_t>(std::max(0, waitSeconds)) * 1000) {
  if (record_) TryStep([&] { record_->SetUndoEndsAtCancel(endsAtCancel); });
}

UndoRetryMark::~UndoRetryMark() {
  if (record_) TryStep([this] { record_->ClearUndoRetry(); });
}

void UndoRetryMark::TryBegins(int triesLeft, bool retrying, bool lastUnanswered) {
  const std::uint32_t now = EventLoop::Current().TickCount();
  if (retrying) longestTryMs_ = std::max({longestTryMs_, now - tryStart_, waitMs_ + (now - sendStart_)});
  tryStart_ = sendStart_ = now;
  const std::uint64_t thisTryMs =
      std::max(longestTryMs_, waitMs_ + Told(&IFdtChannelTimeouts::NextRequestTimeoutMs) + kTryWorkMs);
  const std::uint64_t laterTryMs =
      std::max(longestTryMs_, waitMs_ + Told(&IFdtChannelTimeouts::RequestAfterNoAnswerTimeoutMs) + kTryWorkMs);
  const std::uint64_t allMs = thisTryMs + laterTryMs * static_cast<std::uint64_t>(std::max(0, triesLeft - 1));
  const auto seconds = static_cast<std::int32_t>((allMs + 999) / 1000);
  if (record_) {
    TryStep([&] {
      record_->SetUndoRetry(restores_, triesLeft, seconds, retrying);
      record_->SetUndoUnanswered(lastUnanswered);
    });
  }
}

void UndoRetryMark::SendBegins() { sendStart_ = EventLoop::Current().TickCount(); }

bool UndoRetryMark::Stopped() const {
  return record_ && TryValue([this] { return record_->UndoRetryStopped(); }).value_or(false);
}

std::uint32_t UndoRetryMark::Told(std::int32_t (IFdtChannelTimeouts::*timeout)()) const {
  const std::int32_t ms = timeouts_ ? TryValue([&] { return (*timeouts_.*timeout)(); }).value_or(0) : 0;
  return ms > 0 ? static_cast<std::uint32_t>(ms) : kUntoldRequestTimeoutMs;
}

}  // namespace qv
