/*
 * Keeps running extremes since the start beside a queue of timed values, from which each Add
 * recomputes the recent pair.
 */
#include "Ctrl/bar/BarStatistics.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

constexpr double kSecondsPerDay = 86400.0;

// Whole seconds from one OLE date to another, as second boundaries passed.
long long SecondsBetween(double from, double to) {
  // The small addend keeps a time stored a hair below a whole second from falling into the
  // previous one. From 0.9 s to 1.1 s counts as 1.
  return std::llround(std::floor(to * kSecondsPerDay + 1e-6)) - std::llround(std::floor(from * kSecondsPerDay + 1e-6));
}

}  // namespace

void BarStatistics::Restart() {
  started_ = false;
  entries_.clear();
  recent_.reset();
}

void BarStatistics::Add(double value, double now) {
  if (!std::isfinite(value)) return;
  if (!started_) {
    fullMin_ = fullMax_ = value;
    started_ = true;
    entries_.clear();
  }
  // Expiry looks only at the front, so times must not decrease. An entry exactly 300 seconds old
  // stays.
  entries_.push_back({now, value});
  fullMin_ = std::min(fullMin_, value);
  fullMax_ = std::max(fullMax_, value);
  while (!entries_.empty() && SecondsBetween(entries_.front().time, now) > kWindowSeconds) entries_.pop_front();
  if (entries_.empty()) return;
  const auto [low, high] = std::minmax_element(entries_.begin(), entries_.end(),
                                               [](const Entry& a, const Entry& b) { return a.value < b.value; });
  recent_ = {low->value, high->value};
}

}  // namespace qv
